/*
 * Loads plug-in libraries from a folder and routes effect creation and export to them. Load opens
 * each .so file, asks it for its header, looks up its entry points and keeps the record in
 * plugins_. Callers get pointers to those records from ListPlugins and hand them back to CreateFx
 * or Export, which look them up again before calling into the library. Unload empties the list,
 * and the pointers handed out are then no longer found.
 */
#include "runtime/effects/flarion_factory.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "runtime/plugin_api.h"

namespace Flarion
{

// A record and the library it came from.
struct FlarionFactory::Plugin : PluginHeader
{
    // Kept with the record because the entry points lie in this library; Unload calls the
    // plug-in's own unload function before closing it.
    Platform::DynamicLibrary library;
};

namespace
{

// The cast is unchecked, so Func must match the signature the library exports under that name.
// Callers test the result for null before calling it.
template <typename Func>
Func EntryPoint(const Platform::DynamicLibrary& library, const char* name)
{
    return reinterpret_cast<Func>(library.Symbol(name));
}

const char* const kMessageCaption = "Flarions";

// Either ability is enough, but each needs both its entry point and something to offer: a creator
// with no effect types does not count, nor does an exporter with no filters.
bool IsUsable(const PluginHeader& header)
{
    return (header.createFx && !header.fxTypes.IsEmpty()) ||
           (header.exportSystem && !header.exportFilters.IsEmpty());
}

} // namespace

FlarionFactory::~FlarionFactory()
{
    Unload();
}

CString FlarionFactory::ProgramPluginFolder()
{
    CString folder = Platform::ProgramDirectory();
    if (folder.IsEmpty() || !Platform::PathAppend(folder, "Plugins"))
    {
        // The user is told here; the empty result makes Load return 0 without a second message.
        Platform::ShowMessage("The folder of the program cannot be found, so no plug-ins "
                              "were loaded.",
                              kMessageCaption, Platform::MsgOk | Platform::MsgIconWarning);
        return CString();
    }
    return folder;
}

int FlarionFactory::Load(const char* folder)
{
    if (!folder || !*folder)
        return 0;
    // A relative folder would be found from the current directory, which
    // is wherever the program was started.
    if (!std::filesystem::path(Platform::NormaliseSeparators(folder).str()).is_absolute())
    {
        Platform::ShowMessage(Platform::Format("The plug-in folder '%s' is not an absolute path, "
                                               "so no plug-ins were loaded.",
                                               folder),
                              kMessageCaption, Platform::MsgOk | Platform::MsgIconWarning);
        return 0;
    }
    // Counts only the plug-ins added by this call, so loading the same folder again gives 0 if
    // nothing new is there.
    int accepted = 0;
    std::string refused;
    for (const CString& path : Platform::ListFiles(CString(folder), ".so"))
    {
        auto plugin = std::make_unique<Plugin>();
        const auto opened = plugin->library.OpenTrusted(path);
        if (opened == Platform::DynamicLibrary::TrustedOpen::Untrusted)
            refused += Platform::Format("\n'%s': %s.", path.GetString(),
                                        plugin->library.GetError().GetString());
        // Files that fail to open for other reasons are passed over without a message. Each
        // continue in this loop also destroys the unregistered record.
        if (opened != Platform::DynamicLibrary::TrustedOpen::Opened)
            continue;
        // A second call on the same folder must not register a plug-in twice.
        if (IsLoaded(plugin->library.GetHandle()))
            continue;
        const auto getInfo =
            EntryPoint<GetPluginInfoFunc>(plugin->library, "GetFlarionsPluginInfo");
        if (!getInfo)
            continue;

        PluginHeader header;
        getInfo(&header);
        // Assigns the header part alone, leaving the library member in place. The module and entry
        // points are then overwritten with what was found in the library itself, whatever the
        // plug-in wrote there.
        static_cast<PluginHeader&>(*plugin) = header;
        plugin->module = plugin->library.GetHandle();
        plugin->createFx = EntryPoint<CreateFxFunc>(plugin->library, "CreateFlarionFx");
        plugin->exportSystem = EntryPoint<ExportSystemFunc>(plugin->library, "ExportFlarionSystem");
        plugin->unload = EntryPoint<UnloadFunc>(plugin->library, "FlarionsUnload");
        // Must follow the lookups above, since it tests the entry points. An unusable plug-in is
        // still listed and counted.
        plugin->usable = IsUsable(*plugin);
        // The list holds plain pointers, so ownership passes to the factory until Unload deletes
        // the record.
        plugins_.PushBack(plugin.release());
        ++accepted;
    }
    if (!refused.empty())
        Platform::ShowMessage(CString("These files of the plug-in folder were not loaded, as "
                                      "their code cannot be trusted:") +
                                  CString(refused),
                              kMessageCaption, Platform::MsgOk | Platform::MsgIconWarning);
    return accepted;
}

void FlarionFactory::Unload()
{
    // Taken out first, so that an entry point calling back into the factory
    // finds it empty instead of a list being torn down.
    const ChunkList<Plugin*, 10> plugins = plugins_;
    plugins_.Clear();

    for (Plugin* plugin : plugins)
    {
        if (plugin->unload)
            plugin->unload();
        // The code stays mapped (see DynamicLibrary), so objects that
        // outlive the plug-in by mistake still find their code.
        plugin->library.Close();
    }
    // Deleted in a second pass, so every record still exists while any plug-in's unload function
    // runs.
    for (Plugin* plugin : plugins)
        delete plugin;
}

void FlarionFactory::ListPlugins(PluginList& out) const
{
    for (const Plugin* plugin : plugins_)
        out.PushBack(plugin);
}

// The first plug-in of that name with a creator decides, even if it returns null. Only when there
// is none does the first plug-in with any creator get the request.
FlarionFx* FlarionFactory::CreateFx(const CString& pluginName, const CString& fxType)
{
    for (const Plugin* plugin : plugins_)
        if (plugin->createFx && plugin->name == pluginName)
            return plugin->createFx(fxType);
    for (const Plugin* plugin : plugins_)
        if (plugin->createFx)
            return plugin->createFx(fxType);
    return nullptr;
}

FlarionFx* FlarionFactory::CreateFx(const PluginHeader* plugin, const CString& fxType)
{
    const Plugin* loaded = Find(plugin);
    if (!loaded || !loaded->usable || !loaded->createFx)
        return nullptr;
    return loaded->createFx(fxType);
}

bool FlarionFactory::Export(const PluginHeader* plugin, const CString& fileName,
                            const CString& extension, const FlarionSystem& system,
                            ExportErrors& errors)
{
    // A plug-in that is not found or cannot export gives false with nothing added to errors, so
    // false may come with an empty list.
    const Plugin* loaded = Find(plugin);
    if (!loaded || !loaded->usable || !loaded->exportSystem)
        return false;
    return loaded->exportSystem(fileName, extension, system, errors);
}

const FlarionFactory::Plugin* FlarionFactory::Find(const PluginHeader* plugin) const
{
    if (!plugin)
        return nullptr;
    // Compares addresses only and reads nothing through the caller's pointer, so one kept from
    // before an Unload can be passed in.
    for (const Plugin* loaded : plugins_)
        if (static_cast<const PluginHeader*>(loaded) == plugin)
            return loaded;
    return nullptr;
}

bool FlarionFactory::IsLoaded(const void* module) const
{
    for (const Plugin* plugin : plugins_)
        if (plugin->module == module)
            return true;
    return false;
}

} // namespace Flarion
