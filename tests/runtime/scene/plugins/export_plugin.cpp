// The export plug-ins of the tests of the export's choice: a name, export
// filters (EXPORT_PLUGIN_FILTERS, apart by '&') and, with
// EXPORT_PLUGIN_EXPORTS, an export that writes the plug-in's name and the
// system's.
#include <fstream>

#include "runtime/facade/flarx.h"
#include "runtime/plugin_api.h"

void GetFlarionsPluginInfo(Flarion::PluginHeader* header)
{
    header->name = EXPORT_PLUGIN_NAME;
    header->version = "1";
    const CString filters(EXPORT_PLUGIN_FILTERS);
    for (int start = 0; start < filters.GetLength();)
    {
        int end = filters.Find('&', start);
        if (end < 0)
            end = filters.GetLength();
        header->exportFilters.AddTail(filters.Mid(start, end - start));
        start = end + 1;
    }
}

#if EXPORT_PLUGIN_EXPORTS
bool ExportFlarionSystem(const CString& fileName, const CString&,
                         const Flarion::FlarionSystem& system, Flarion::ExportErrors&)
{
    std::ofstream out(fileName.str());
    out << EXPORT_PLUGIN_NAME << ": " << system.GetName().str() << '\n';
    return static_cast<bool>(out);
}
#endif
