#pragma once

#include <QString>

#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

// Text between the system's strings (UTF-8) and Qt's.
ATTRVIEW_API QString ToQString(const CString& text);
ATTRVIEW_API CString FromQString(const QString& text);

} // namespace PLib
