#pragma once

#include <array>
#include <vector>

#include "platform/cstring.h"

namespace Flarion
{
class FlarionFactory;
}

// The rows of the "Plugin Info" list: name (with " (error)" for a plug-in
// that cannot create or export anything), version and description of every
// loaded plug-in in load order, or the single row "No plugins loaded.".
namespace PluginInfoRows
{

using Row = std::array<CString, 3>;

// Null factory: no facade.
std::vector<Row> Build(const Flarion::FlarionFactory* factory);

// Column widths for a list `width` pixels wide: the description 60 %, the
// name 20 %, each truncated to whole pixels; the version the rest.
std::array<int, 3> ColumnWidths(int width);

} // namespace PluginInfoRows
