/*
 * Turns the factory's plug-in list into three-column text rows and shares out a list's width among
 * those columns.
 */
#include "editor/plugin_info_rows.h"

#include "editor/frame_resources.h"
#include "runtime/effects/flarion_factory.h"

namespace PluginInfoRows
{

std::vector<Row> Build(const Flarion::FlarionFactory* factory)
{
    std::vector<Row> rows;
    if (factory)
    {
        Flarion::FlarionFactory::PluginList plugins;
        factory->ListPlugins(plugins);
        for (const Flarion::PluginHeader* plugin : plugins)
        {
            CString name = plugin->name;
            if (!plugin->usable)
                name += FrameResources::kPluginError;
            rows.push_back({name, plugin->version, plugin->description});
        }
    }
    // Covers a null factory as well as one without plug-ins, so the result has at least one row.
    if (rows.empty())
        rows.push_back({CString(FrameResources::kNoPlugins), CString(), CString()});
    return rows;
}

std::array<int, 3> ColumnWidths(int width)
{
    const int description = static_cast<int>(width * 0.6);
    const int name = static_cast<int>(width * 0.2);
    // The remainder absorbs the truncation, so the three add up to the width: 333 gives 66, 68 and
    // 199.
    return {name, width - description - name, description};
}

} // namespace PluginInfoRows
