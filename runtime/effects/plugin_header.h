#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

class ExportErrors;
class FlarionFx;
class FlarionSystem;
struct PluginHeader;

// The plug-in entry points as the factory calls them. A plug-in defines them
// with the declarations of runtime/plugin_api.h, which checks them against
// these types.
using GetPluginInfoFunc = void (*)(PluginHeader* header);
using CreateFxFunc = FlarionFx* (*)(const CString& fxType);
using ExportSystemFunc = bool (*)(const CString& fileName, const CString& extension,
                                  const FlarionSystem& system, ExportErrors& errors);
using UnloadFunc = void (*)();

// What a plug-in says about itself, followed by what the factory adds once
// it has loaded the library. A plug-in fills only the first five fields;
// whatever it writes into the others is overwritten. Copies share the
// library and its entry points; only the factory's own records are accepted
// back by FlarionFactory::CreateFx and Export.
struct PluginHeader
{
    // Filled by the plug-in.
    // The name effects carry as their plug-in name.
    CString name;
    CString version;
    CString description;
    // The Fx type names the plug-in can create, such as "Emitter".
    CStringList fxTypes;
    // One file-dialog filter per export format: a description, a bar and
    // the pattern, such as "Railix Effect (*.rfx)|*.rfx". The extension in
    // the pattern, without its dot, is what the export entry point receives.
    CStringList exportFilters;

    // Filled by the factory.
    // Whether the plug-in can create effects (a create entry point and at
    // least one type) or export (an export entry point and at least one
    // filter).
    bool usable = false;
    // The loaded library, opaque.
    void* module = nullptr;
    // Entry points; any of them may be missing.
    CreateFxFunc createFx = nullptr;
    ExportSystemFunc exportSystem = nullptr;
    UnloadFunc unload = nullptr;
};

} // namespace Flarion
