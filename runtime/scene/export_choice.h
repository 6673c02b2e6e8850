#pragma once

#include <functional>

#include "platform/cstring.h"

namespace Flarion
{

class ExportErrors;
class FlarionFactory;
class FlarionSystem;
struct PluginHeader;

// How an export finds its plug-ins. Every usable plug-in offers its export
// filters ("Railix Effect (*.rfx)|*.rfx"); the extension the user gives
// picks, in each plug-in, the first filter that ends with it, so one export
// may go through several plug-ins, in load order.

// The file dialog's filter text: every filter of every usable plug-in in
// load order, each followed by "|". Empty when no usable plug-in exports.
CString ExportFilterText(const FlarionFactory& factory);

// The extension of the file name without its dot ("a/b.RFX" -> "RFX"); empty
// when the name has none.
CString ExportExtension(const CString& path);

// Whether the filter's last characters, as many as the extension has, are
// the extension ignoring case. An empty extension matches nothing.
bool FilterMatchesExtension(const CString& filter, const CString& extension);

// Told the outcome of each export: the plug-in, its answer and its messages.
using ExportReport =
    std::function<void(const PluginHeader& plugin, bool succeeded, const ExportErrors& errors)>;

// Exports the system to `fileName` through every usable plug-in that has a
// filter for the extension, in load order, each with fresh messages, and
// reports each. Returns how many plug-ins were asked; 0 when none matches.
int ExportByExtension(FlarionFactory& factory, const CString& fileName, const CString& extension,
                      const FlarionSystem& system, const ExportReport& report);

} // namespace Flarion
