#pragma once

#include "foundation/properties/properties.h"
#include "keyframes/keyframe_properties.h"

// Shared fixtures of the key-framed and vector property tests and fuzzers.
namespace KeyFrameTest
{

// An owner with one property of every key-framed type in "Tracks" and one of
// every vector, colour and quaternion type in "Values", each track with its
// standard interpolator, as an effect sets them up.
struct TrackOwner : PLib::PropertyOwner
{
    explicit TrackOwner(const CString& name) : PropertyOwner(name)
    {
        rate.SetInterpolator(StandardInterpolator<float>());
        colour.SetInterpolator(StandardInterpolator<Colour>());
        spin.SetInterpolator(StandardInterpolator<Quaternion>());
        drift.SetInterpolator(StandardInterpolator<Vector2>());
        velocity.SetInterpolator(StandardInterpolator<Vector3>());
        extra.SetInterpolator(StandardInterpolator<Vector4>());
        uv.SetInterpolator(StandardInterpolator<Vector4>());

        AddProperty(new PLib::PropertyFloatKeyFrame("Rate", &rate, 0), "Tracks");
        AddProperty(new PLib::PropertyColourKeyFrame("Colour", &colour, 0), "Tracks");
        AddProperty(new PLib::PropertyQuaternionKeyFrame("Spin", &spin, true, 0), "Tracks");
        AddProperty(new PLib::PropertyVector2KeyFrame("Drift", &drift, false, 0), "Tracks");
        AddProperty(new PLib::PropertyVector3KeyFrame("Velocity", &velocity, true, 0), "Tracks");
        AddProperty(new PLib::PropertyVector4KeyFrame("Extra", &extra, false, 0), "Tracks");
        AddProperty(new PLib::PropertyUV2KeyFrame("UV", &uv, 0, &texture), "Tracks");

        AddProperty(new PLib::PropertyVector2("Offset2", &offset2, 0, false), "Values");
        AddProperty(new PLib::PropertyVector3("Direction", &direction, 0, true), "Values");
        AddProperty(new PLib::PropertyColour4("Tint", &tint, 0), "Values");
        AddProperty(new PLib::PropertyQuaternion("Turn", &turn, 0), "Values");
    }

    // A few keys on every track and a value in every vector.
    void Fill()
    {
        rate.AddKey(0, 1.5f);
        rate.AddKey(1, 3);
        rate.AddKey(0.25f, -2);
        colour.AddKey(0, Colour(0x11223344u));
        colour.AddKey(1, Colour(0xFF00FF80u));
        spin.AddKey(0, Quaternion::Identity);
        spin.AddKey(1, {0, 0.6f, 0, 0.8f});
        drift.AddKey(0.5f, {1, -1});
        velocity.AddKey(0, {0, 0, 1});
        velocity.AddKey(0.5f, {0.6f, 0.8f, 0});
        velocity.AddKey(1, {0, 1, 0});
        extra.AddKey(0, {1, 2, 3, 4});
        uv.AddKey(0, {0, 0, 0.5f, 0.5f});
        uv.AddKey(1, {0.5f, 0.5f, 1, 1});
        offset2 = {3, -4};
        direction = {0, 0.6f, 0.8f};
        tint = Colour(0x80402010u);
        turn = {0.5f, -0.5f, 0.5f, 0.5f};
    }

    KeyFrame<float> rate;
    KeyFrame<Colour> colour;
    KeyFrame<Quaternion> spin;
    KeyFrame<Vector2> drift;
    KeyFrame<Vector3> velocity;
    KeyFrame<Vector4> extra;
    KeyFrame<Vector4> uv;
    CString texture = "Textures/smoke.tga";
    Vector2 offset2;
    Vector3 direction;
    Colour tint;
    Quaternion turn;
};

} // namespace KeyFrameTest
