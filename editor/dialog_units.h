#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QWidget>

// Dialog units as the shell's dialog layouts are measured: a quarter of the
// font's average character width across, an eighth of its height down.
inline QSize DialogUnitsToPixels(const QWidget* dialog, int width, int height)
{
    const QFontMetrics metrics(dialog->font());
    return {width * metrics.averageCharWidth() / 4, height * metrics.height() / 8};
}
