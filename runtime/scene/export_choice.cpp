/*
 * Picks export plug-ins by file extension and runs them. ForEachUsablePlugin feeds both the file
 * dialog's filter text and the choice of plug-ins, so the two cover the same plug-ins in the same
 * order. FilterMatchesExtension decides the choice by comparing the extension with the end of each
 * filter. Nothing is kept between calls.
 */
#include "runtime/scene/export_choice.h"

#include "platform/paths.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_factory.h"

namespace Flarion
{

namespace
{

// The usable plug-ins in load order.
template <typename Visit>
void ForEachUsablePlugin(const FlarionFactory& factory, Visit visit)
{
    FlarionFactory::PluginList plugins;
    factory.ListPlugins(plugins);
    for (const PluginHeader* plugin : plugins)
        if (plugin && plugin->usable)
            visit(*plugin);
}

} // namespace

CString ExportFilterText(const FlarionFactory& factory)
{
    CString text;
    ForEachUsablePlugin(factory,
                        [&text](const PluginHeader& plugin)
                        {
                            for (const CString& filter : plugin.exportFilters)
                                text += filter + "|";
                        });
    return text;
}

CString ExportExtension(const CString& path)
{
    return Platform::PathFindExtension(path).Mid(1);
}

bool FilterMatchesExtension(const CString& filter, const CString& extension)
{
    // Without the first check an empty extension would equal the empty tail of any filter and
    // choose its plug-in.
    if (extension.IsEmpty() || extension.GetLength() > filter.GetLength())
        return false;
    // The filter "A (*.rfx)|*.rfx" with the extension "RFX" compares "rfx" with "RFX" and matches;
    // "fx" matches too, as no dot is required.
    return filter.Right(extension.GetLength()).CompareNoCase(extension) == 0;
}

int ExportByExtension(FlarionFactory& factory, const CString& fileName, const CString& extension,
                      const FlarionSystem& system, const ExportReport& report)
{
    // Chosen first, exported after: an export cannot change the list.
    FlarionFactory::PluginList chosen;
    ForEachUsablePlugin(factory,
                        [&](const PluginHeader& plugin)
                        {
                            for (const CString& filter : plugin.exportFilters)
                                if (FilterMatchesExtension(filter, extension))
                                {
                                    chosen.PushBack(&plugin);
                                    // Leaves only the lambda for this plug-in, so a second
                                    // matching filter cannot choose it twice.
                                    return;
                                }
                        });
    for (const PluginHeader* plugin : chosen)
    {
        ExportErrors errors;
        const bool succeeded = factory.Export(plugin, fileName, extension, system, errors);
        if (report)
            report(*plugin, succeeded, errors);
    }
    // Failed exports count as well.
    return chosen.GetCount();
}

} // namespace Flarion
