#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "foundation/properties/property.h"
#include "railixfx/emitter.h"
#include "runtime/facade/flarx.h"

// A facade published as flarxAPI for the life of a test, so that emitters
// find the 3D selection manager, and an emitter made under it.
namespace RailixTest
{

class FacadeFixture : public ::testing::Test
{
protected:
    FacadeFixture() { flarxAPI = &facade; }
    ~FacadeFixture() override
    {
        if (flarxAPI == &facade)
            flarxAPI = nullptr;
    }

    Flarx facade;
};

class EmitterFixture : public FacadeFixture
{
protected:
    EmitterFixture() : emitter(std::make_unique<Emitter>("Emitter")) {}

    // Sets a property of the emitter through the change pipeline.
    template <typename T>
    bool Set(const char* name, const T& value)
    {
        PLib::Property* property = emitter->FindProperty(name);
        EXPECT_NE(property, nullptr) << name;
        return property && property->SetValue(&value, nullptr);
    }

    std::unique_ptr<Emitter> emitter;
};

} // namespace RailixTest
