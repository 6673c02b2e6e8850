#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

class QPainter;
class QRect;

namespace PLib
{

// Draws text from a document into a cell the way every row draws: one line,
// vertically centred, as plain text (no mnemonics, no markup), cut with an
// ellipsis when `ellipsis` and it does not fit, else clipped. Editors of
// other libraries draw their cells with it too.
ATTRVIEW_API void DrawRowText(QPainter& painter, const QRect& rect, const CString& text, bool ellipsis);

} // namespace PLib
