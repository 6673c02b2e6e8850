/*
 * Formats what a plug-in's header says about it as one line of text, without a line end.
 */
#include "cli/plugin_lines.h"

#include "runtime/effects/plugin_header.h"

namespace Cli
{

namespace
{

std::string Join(const CStringList& items)
{
    if (items.IsEmpty())
        return "none";
    std::string text;
    for (const CString& item : items)
    {
        // The separator goes in front of an item once there is text, so A and B give "A, B".
        if (!text.empty())
            text += ", ";
        text += item.str();
    }
    return text;
}

} // namespace

std::string PluginLine(const Flarion::PluginHeader& plugin)
{
    return plugin.name.str() + " " + plugin.version.str() + ": " +
           (plugin.usable ? "usable" : "not usable") + "; effect types: " + Join(plugin.fxTypes) +
           "; export filters: " + Join(plugin.exportFilters);
}

} // namespace Cli
