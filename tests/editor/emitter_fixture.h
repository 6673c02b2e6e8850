#pragma once

#include <gtest/gtest.h>

#include "keyframes/keyframe_properties.h"
#include "tests/editor/editor_fixture.h"

namespace EditorTest
{

// The document with the rail-simulator plug-in loaded beside the test
// plug-ins, for effects with key-framed tracks and live particles.
class EmitterDocTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_EQ(facade_->GetFlarionFactory().Load(RAILIXFX_PLUGIN_DIR), 1);
    }

    static KeyFrame<float>& FloatTrack(Flarion::FlarionFx* fx, const char* name)
    {
        return *static_cast<PLib::PropertyFloatKeyFrame*>(fx->FindProperty(name))->GetKeyFrame();
    }
    // A track of the effect's own interpolation with the keys (time, value).
    static KeyFrame<float> TrackLike(Flarion::FlarionFx* fx, const char* name,
                                     std::initializer_list<std::pair<float, float>> keys)
    {
        KeyFrame<float> track;
        track.SetInterpolator(FloatTrack(fx, name).GetInterpolator());
        for (const auto& [time, value] : keys)
            track.AddKey(time, value);
        return track;
    }
    // A new emitter of the scene that emits `perSecond` particles a second.
    Flarion::FlarionFx* AddEmitter(float perSecond)
    {
        Flarion::FlarionFx* fx = AddEffect("Emitter");
        if (fx)
            SetProperty(fx, "Rate", TrackLike(fx, "Rate", {{0.0f, perSecond}, {1.0f, perSecond}}));
        return fx;
    }
};

} // namespace EditorTest
