#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"
#include "runtime/effects/plugin_header.h"

namespace Flarion
{

class ExportErrors;
class FlarionFx;
class FlarionSystem;

// Effect types and export formats come from plug-in libraries: the factory
// loads every "*.so" of a folder that has GetFlarionsPluginInfo, keeps a
// record for each (usable or not, in load order), creates effects by plug-in
// and type and hands whole systems to a plug-in to export.
//
// Effects a plug-in created must be deleted before the factory unloads it.
class FLARX_API FlarionFactory
{
public:
    using PluginList = ChunkList<const PluginHeader*, 10>;

    FlarionFactory() = default;
    // Unloads every plug-in.
    ~FlarionFactory();
    FlarionFactory(const FlarionFactory&) = delete;
    FlarionFactory& operator=(const FlarionFactory&) = delete;

    // The "Plugins" folder beside the program, found from the program's
    // own file. When that cannot be found the user is told and the result
    // is empty: plug-ins are then loaded from nowhere, never from a folder
    // that happens to be current.
    static CString ProgramPluginFolder();

    // Loads the plug-ins of `folder` in the order of their file names and
    // returns how many this call accepted; those loaded before stay. Files
    // that are not libraries, libraries that fail to load or lack
    // GetFlarionsPluginInfo, and libraries already loaded are skipped
    // without a word. A missing folder loads nothing. The current directory
    // is never changed.
    //
    // Code is run only from a folder given by its absolute path (a relative
    // one is refused, with a message) and only from files that can be
    // trusted: regular files, not links, owned by the user or by root and
    // writable by no one else. Every other file named like a library is
    // skipped, and one message names each of them with the reason.
    int Load(const char* folder);
    // Calls every plug-in's FlarionsUnload, in load order, lets go of its
    // library and forgets its record.
    void Unload();

    // Appends every record, usable or not, in load order.
    void ListPlugins(PluginList& out) const;
    int GetPluginCount() const { return plugins_.GetCount(); }

    // Asks the first plug-in of that name (case-sensitive) that has a create
    // entry point; when none has, the first plug-in that has one. Its answer
    // is returned as it is, null included. The usable flag plays no part.
    FlarionFx* CreateFx(const CString& pluginName, const CString& fxType);
    // Asks that plug-in alone: null when the record is null, not usable,
    // not one of this factory's or has no create entry point.
    FlarionFx* CreateFx(const PluginHeader* plugin, const CString& fxType);

    // Hands the system to that plug-in; false when the record is null, not
    // usable, not one of this factory's or has no export entry point,
    // otherwise the plug-in's answer.
    bool Export(const PluginHeader* plugin, const CString& fileName, const CString& extension,
                const FlarionSystem& system, ExportErrors& errors);

private:
    struct Plugin;

    const Plugin* Find(const PluginHeader* plugin) const;
    bool IsLoaded(const void* module) const;

    ChunkList<Plugin*, 10> plugins_;
};

} // namespace Flarion
