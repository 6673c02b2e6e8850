#pragma once

#include "platform/export.h"
#include "runtime/core/rand.h"
#include "runtime/effects/effect_services.h"

namespace Flarion
{
class SelectionManager3D;
}

// The library facade: it owns every long-lived service, and the program
// publishes it as flarxAPI for the library and the plug-ins to reach them.
//
// The layers below cannot name the facade. Each declares the services it
// needs as an interface (EffectServices for the effect model); the facade
// implements them and hands the published facade down when it is built.
class FLARX_API Flarx : public Flarion::EffectServices
{
public:
    Flarx();
    // Clears flarxAPI when it points at this facade.
    ~Flarx() override;
    Flarx(const Flarx&) = delete;
    Flarx& operator=(const Flarx&) = delete;

    // The random numbers every effect draws from; plug-ins call it through
    // flarxAPI. Seeding it makes the effects repeat exactly.
    Flarion::Rand rand;

    Flarion::SelectionManager3D* GetSelection3D() const { return selection3D_; }

private:
    Flarion::Selectable3DHolder* GetSelection3DHolder() override;

    Flarion::SelectionManager3D* selection3D_;
};

// The facade the program constructed, or null before and after it lives.
// Every user tests it and does without the service when it is null.
extern FLARX_API Flarx* flarxAPI;
