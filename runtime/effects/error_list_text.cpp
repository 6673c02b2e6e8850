/*
 * Builds one text from three message lists, fatal errors first, by appending a section for each
 * list to the same string. The ExportErrors overload only unpacks its lists.
 */
#include "runtime/effects/error_list_text.h"

#include "runtime/effects/export_errors.h"

namespace Flarion
{

namespace
{

void AppendSection(CString& text, const char* heading, const CStringList& messages)
{
    // An empty list adds no heading; a single warning "w" gives "Warning(s):\nw\n\n".
    if (messages.IsEmpty())
        return;
    text += heading;
    text += '\n';
    for (const CString& message : messages)
    {
        text += message;
        text += '\n';
    }
    text += '\n';
}

} // namespace

CString ErrorListText(const CStringList& fatalErrors, const CStringList& errors,
                      const CStringList& warnings)
{
    CString text;
    AppendSection(text, "Fatal error(s):", fatalErrors);
    AppendSection(text, "Error(s):", errors);
    AppendSection(text, "Warning(s):", warnings);
    return text;
}

CString ErrorListText(const ExportErrors& errors)
{
    return ErrorListText(errors.GetFatalErrors(), errors.GetErrors(), errors.GetWarnings());
}

} // namespace Flarion
