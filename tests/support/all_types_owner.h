/*
 * Provides a property owner whose properties read and write its own fields, together with a
 * function that fills it with sample values. The constructor hands each property the address of a
 * field, so a test may change a value through either one and see it through the other. Tests reach
 * a property by name through Get, and the names given in the constructor are what they rely on.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/properties/properties.h"
#include "foundation/tracks/key_frame.h"
#include "keyframes/keyframe_properties.h"

namespace PropertyIoTest
{

// An owner with one property of every built-in type (and a float with a
// range, for validation), for the loader and writer tests, the fuzzer and
// the undo tests.
struct AllTypesOwner : PLib::PropertyOwner
{
    static constexpr const char* modeNames[] = {"Off", "Loop", "Once"};
    // Paired with the names by index, so both arrays must keep the same order and length: value 1
    // is "Loop".
    static constexpr uint32_t modeValues[] = {0, 1, 2};
    static constexpr const char* maskNames[] = {"X", "Y", "Z"};
    // One bit for each name, so X and Z together are 1 + 4 = 5.
    static constexpr uint32_t maskValues[] = {1, 2, 4};

    explicit AllTypesOwner(const CString& name = "Owner") : PropertyOwner(name)
    {
        AddProperty(new PLib::PropertyBool("On", &on, 0), "Scalars");
        AddProperty(new PLib::PropertyFloat("Size", &size, 0), "Scalars");
        // Accepts 0 to 10; the field starts at 1, inside that range.
        AddProperty(new PLib::PropertyFloat("Limited", &limited, 0, 0.0f, 10.0f), "Scalars");
        AddProperty(new PLib::PropertyInt("Count", &count, 0), "Scalars");
        AddProperty(new PLib::PropertyCString("Label", &label, 0), "Scalars");
        // The 3 is the length of both arrays and must change along with them, as for the mask
        // below.
        AddProperty(new PLib::PropertyEnum("Mode", &mode, 0, 3, modeNames, modeValues), "Scalars");
        AddProperty(new PLib::PropertyBitFlag("Mask", &mask, 0, 3, maskNames, maskValues),
                    "Scalars");
        AddProperty(new PLib::PropertyFileName("File", &file, 0), "Files");
        AddProperty(new PLib::PropertyRelativeFileName("Texture", &texture, 0), "Files");

        AddProperty(new PLib::PropertyVector2("Offset", &offset, 0, false), "Vectors");
        AddProperty(new PLib::PropertyVector3("Position", &position, 0, false), "Vectors");
        AddProperty(new PLib::PropertyVector3("Unit", &unit, 0, true), "Vectors");
        AddProperty(new PLib::PropertyColour4("Tint", &tint, 0), "Vectors");
        AddProperty(new PLib::PropertyQuaternion("Turn", &turn, 0), "Vectors");

        // Each track gets the interpolator of its own value type before its property is added.
        rate.SetInterpolator(StandardInterpolator<float>());
        colours.SetInterpolator(StandardInterpolator<Colour>());
        spin.SetInterpolator(StandardInterpolator<Quaternion>());
        drift2.SetInterpolator(StandardInterpolator<Vector2>());
        drift3.SetInterpolator(StandardInterpolator<Vector3>());
        ramp.SetInterpolator(StandardInterpolator<Vector4>());
        frames.SetInterpolator(StandardInterpolator<Vector4>());
        AddProperty(new PLib::PropertyFloatKeyFrame("Rate", &rate, 0), "Tracks");
        AddProperty(new PLib::PropertyColourKeyFrame("Colours", &colours, 0), "Tracks");
        AddProperty(new PLib::PropertyQuaternionKeyFrame("Spin", &spin, false, 0), "Tracks");
        AddProperty(new PLib::PropertyVector2KeyFrame("Drift2", &drift2, false, 0), "Tracks");
        AddProperty(new PLib::PropertyVector3KeyFrame("Drift3", &drift3, false, 0), "Tracks");
        AddProperty(new PLib::PropertyVector4KeyFrame("Ramp", &ramp, false, 0), "Tracks");
        // Also receives the file name field, the same string that the "File" property edits.
        AddProperty(new PLib::PropertyUV2KeyFrame("Frames", &frames, 0, &file), "Tracks");
    }

    // The property of that name, which the owner has.
    PLib::Property& Get(std::string_view name) const
    {
        PLib::Property* p = FindProperty(name);
        // An unknown name is a mistake in the calling test, so the program stops here instead of
        // going on with a null reference. This also works for callers that run outside a test
        // framework.
        if (!p)
            std::abort();
        return *p;
    }

    bool on = false;
    float size = 0.0f;
    float limited = 1.0f;
    int32_t count = 0;
    CString label;
    uint32_t mode = 0;
    uint32_t mask = 0;
    CString file;
    PLib::RelativeFileName texture;

    Vector2 offset;
    Vector3 position;
    // Starts with length one, since a zero vector has no direction.
    Vector3 unit{0, 0, 1};
    Colour tint;
    Quaternion turn;

    KeyFrame<float> rate;
    KeyFrame<Colour> colours;
    KeyFrame<Quaternion> spin;
    KeyFrame<Vector2> drift2;
    KeyFrame<Vector3> drift3;
    KeyFrame<Vector4> ramp;
    KeyFrame<Vector4> frames;
};

// Values unlike every default, in every property, the tracks with several
// keys (two at the same time) and one track with graph settings of its own.
inline void SetSampleValues(AllTypesOwner& owner)
{
    owner.on = true;
    owner.size = -2.25f;
    owner.limited = 7.5f;
    owner.count = -123456;
    // Commas, a semicolon and spaces are characters that a text format may treat as separators.
    owner.label = "a longer label, with commas; and spaces";
    owner.mode = 2;
    // Sets all 32 bits though only the lowest three have names, so the other 29 must be carried as
    // plain numbers.
    owner.mask = 0xFFFFFFFFu;
    owner.file = "/data/fx/smoke.tga";
    owner.texture.SetAbsolute("/data/fx/tex/smoke.tga", false);
    owner.offset = {0.125f, -3.5f};
    // Mixes a large, a negative fractional and a small whole value in one vector.
    owner.position = {1e6f, -0.5f, 2.0f};
    // Still of length one: 0.36 + 0.64 = 1.
    owner.unit = {0.0f, 0.6f, 0.8f};
    // The four bytes 80, FF, 10 and 01 all differ, so channels that change places are noticed.
    owner.tint = Colour(0x80FF1001u);
    // Four squares of 0.25 add up to 1, so this is a unit quaternion with one negative part.
    owner.turn = {0.5f, -0.5f, 0.5f, 0.5f};
    owner.rate.AddKey(0.0f, 1.5f);
    owner.rate.AddKey(0.5f, -2.0f);
    // Shares its time with the key before it, a jump from -2 to 8 at 0.5; swapping the two would
    // change the track.
    owner.rate.AddKey(0.5f, 8.0f);
    owner.rate.AddKey(1.0f, 3.0f);
    owner.colours.AddKey(0.0f, Colour(0x00FFFFFFu));
    owner.colours.AddKey(1.0f, Colour(0xFF000000u));
    owner.spin.AddKey(0.25f, Quaternion{0.0f, 0.0f, 1.0f, 0.0f});
    owner.drift2.AddKey(0.75f, Vector2{-1.0f, 1.0f});
    owner.drift3.AddKey(0.0f, Vector3{0.0f, 0.0f, 1.0f});
    owner.ramp.AddKey(1.0f, Vector4{1.0f, 2.0f, 3.0f, 4.0f});
    owner.frames.AddKey(0.0f, Vector4{0.0f, 0.0f, 0.25f, 0.25f});
    owner.frames.AddKey(1.0f, Vector4{0.75f, 0.75f, 1.0f, 1.0f});
    // Get returns the base type, which lacks the graph settings. The unchecked cast holds because
    // "Rate" is registered as a key frame property.
    auto& rate = static_cast<PLib::PropertyKeyFrameBase&>(owner.Get("Rate"));
    rate.SetXScale(2.0f);
    // The range set here, -4 to 8.5, takes in all key values of the track, which run from -2 to 8.
    rate.SetYScaleMin(-4.0f);
    rate.SetYScaleMax(8.5f);
    rate.SetYAutoScale(false);
}

} // namespace PropertyIoTest
