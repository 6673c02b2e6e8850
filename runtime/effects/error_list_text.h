#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

class ExportErrors;

// The text of the error list dialog: the sections that have messages, in the
// order "Fatal error(s):", "Error(s):", "Warning(s):", each heading and each
// message on a line of its own and a blank line after each section. Empty
// when there are no messages.
FLARX_API CString ErrorListText(const CStringList& fatalErrors, const CStringList& errors,
                                const CStringList& warnings);
FLARX_API CString ErrorListText(const ExportErrors& errors);

} // namespace Flarion
