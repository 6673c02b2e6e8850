#pragma once

#include <QPointer>

#include "platform/cstring.h"
#include "platform/export.h"

class QString;
class QWidget;

// One tool tip for one window. While tool tips are shown (SetShowToolTips)
// and a text is set, hovering over the window shows the text; ForceToolTip
// shows it at once. The text is always shown as plain text.
class ATTRVIEW_API CToolTipWndExt
{
public:
    explicit CToolTipWndExt(QWidget* window = nullptr);
    // Hides the tool tip.
    ~CToolTipWndExt();
    CToolTipWndExt(const CToolTipWndExt&) = delete;
    CToolTipWndExt& operator=(const CToolTipWndExt&) = delete;

    // Binds the window once; false when one is bound already (or null).
    bool Init(QWidget* window);
    // False without a bound window; true at once when unchanged. Hiding
    // drops the text.
    bool SetShowToolTips(bool show);
    // Replaces the text; false (and no text) without a bound window, while
    // hidden, or for an empty text.
    bool SetToolTip(const CString& text);
    // The current text; false without a window or while hidden.
    bool GetToolTip(CString& text) const;
    // Changes the text of a shown tip in place; an empty text clears it.
    void UpdateToolTip(const CString& text);
    void ClearToolTip();
    // Shows the tip now, under the mouse, without the initial delay.
    void ForceToolTip();
    // How long hovering takes before the tip appears, in milliseconds; the
    // tip stays ten times as long.
    void SetDelay(int milliseconds);

    QWidget* GetWnd() const { return window_.data(); }
    // The object that shows the tip while tool tips are shown, else null.
    QObject* GetToolTipHWnd() const;
    bool GetShowToolTips() const { return show_; }
    // Pixels: the widest a tip may be (half the window, at least 30).
    int GetMaxTipWidth() const { return maxWidth_; }
    int GetDelay() const { return delay_; }

    // The tip's text as Qt shows it: escaped, white space kept.
    static QString TipText(const CString& text);

private:
    class Shower;

    CString text_;
    QPointer<QWidget> window_;
    // Made while tool tips are shown; a child of the window, so it may go
    // with the window.
    QPointer<QObject> shower_;
    bool show_ = false;
    int maxWidth_ = 30;
    int delay_ = -1;
};

namespace PLib
{
using ::CToolTipWndExt;
}
