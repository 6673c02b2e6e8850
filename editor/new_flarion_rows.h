#pragma once

#include <vector>

#include "platform/cstring.h"

namespace Flarion
{
class FlarionFactory;
struct PluginHeader;
} // namespace Flarion

// One row of the "Add New Flarion" list: an effect type and the plug-in
// that makes it.
struct NewFlarionRow
{
    CString fxType;
    CString pluginName;
    const Flarion::PluginHeader* plugin = nullptr;
};

// Every effect type of every usable plug-in, plug-ins in load order, types
// in the order each lists them.
std::vector<NewFlarionRow> ListNewFlarionRows(const Flarion::FlarionFactory& factory);
