/*
 * Flattens the factory's plug-in list into rows: a usable plug-in with three effect types gives
 * three rows sharing one header pointer, one without types gives none.
 */
#include "editor/new_flarion_rows.h"

#include "runtime/effects/flarion_factory.h"

std::vector<NewFlarionRow> ListNewFlarionRows(const Flarion::FlarionFactory& factory)
{
    Flarion::FlarionFactory::PluginList plugins;
    factory.ListPlugins(plugins);
    std::vector<NewFlarionRow> rows;
    for (const Flarion::PluginHeader* plugin : plugins)
    {
        if (!plugin->usable)
            continue;
        for (const CString& fxType : plugin->fxTypes)
            rows.push_back(NewFlarionRow{fxType, plugin->name, plugin});
    }
    return rows;
}
