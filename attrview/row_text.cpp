/*
 * Converts strings to and from Qt's and paints them as single-line cell text.
 */
#include "attrview/row_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include "attrview/qt_text.h"

namespace PLib
{

QString ToQString(const CString& text)
{
    return QString::fromUtf8(text.c_str(), text.GetLength());
}

CString FromQString(const QString& text)
{
    return CString(text.toUtf8().toStdString());
}

void DrawRowText(QPainter& painter, const QRect& rect, const CString& text, bool ellipsis)
{
    if (rect.isEmpty() || text.IsEmpty())
        return;
    QString shown = ToQString(text);
    // One line: a line break in a name or value would otherwise wrap.
    shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Shorten after the line breaks are replaced, so the measured text is the one drawn.
    if (ellipsis)
        shown = painter.fontMetrics().elidedText(shown, Qt::ElideRight, rect.width());
    // Save and restore keep the clip from affecting later drawing; intersecting respects a clip
    // the caller has already set.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

} // namespace PLib
