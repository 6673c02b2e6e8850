#pragma once

// The four entry points of a plug-in library. A plug-in includes this header
// and defines the ones it offers; the factory finds them by these names.
// Only GetFlarionsPluginInfo is required.
//
// A plug-in links Flarx (and Attrview) and so shares the program's flarxAPI
// and its string and list types: every deliverable is built by the same
// compiler, so both sides of the boundary agree on their layout.
//
// Lifetime: effects a plug-in created are deleted before its library is
// unloaded; the editor closes its document before the factory unloads. On
// unloading the factory calls FlarionsUnload and then lets go of the
// library, whose code stays mapped until the process ends: an object that
// escapes the rule (from a plug-in with or without FlarionsUnload) does not
// run into unmapped code. A plug-in must not rely on that beyond its code:
// what FlarionsUnload removed is gone.

#include <type_traits>

#include "platform/cstring.h"
#include "platform/export.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/plugin_header.h"

extern "C"
{
    // Fills name, version, description, effect types and export filters of
    // a fresh header. It may also register property loaders, writers and
    // editors with the facade when flarxAPI is set.
    FLARIONS_EXPORT void GetFlarionsPluginInfo(Flarion::PluginHeader* header);

    // A new effect of that type, owned by the caller, or null for a type the
    // plug-in does not know.
    FLARIONS_EXPORT Flarion::FlarionFx* CreateFlarionFx(const CString& fxType);

    // Writes the system to fileName in the format of `extension` (the
    // filter's extension, without its dot) and reports problems into
    // `errors`; true when the file was written.
    FLARIONS_EXPORT bool ExportFlarionSystem(const CString& fileName, const CString& extension,
                                             const Flarion::FlarionSystem& system,
                                             Flarion::ExportErrors& errors);

    // Undoes what GetFlarionsPluginInfo registered.
    FLARIONS_EXPORT void FlarionsUnload();
}

static_assert(std::is_same_v<decltype(&GetFlarionsPluginInfo), Flarion::GetPluginInfoFunc>);
static_assert(std::is_same_v<decltype(&CreateFlarionFx), Flarion::CreateFxFunc>);
static_assert(std::is_same_v<decltype(&ExportFlarionSystem), Flarion::ExportSystemFunc>);
static_assert(std::is_same_v<decltype(&FlarionsUnload), Flarion::UnloadFunc>);
