/*
 * Attaches a tool tip with changeable text to one window. Init binds the window, SetShowToolTips
 * installs an event filter on it, and only then do the text setters take effect. The filter
 * answers Qt's tool tip events with the current text, read from the owner at that moment.
 */
#include "attrview/tool_tip_wnd_ext.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "attrview/qt_text.h"

// Shows the tip when the bound window asks for one; exists while tool tips
// are shown.
class CToolTipWndExt::Shower : public QObject
{
public:
    // As a child of the window, the filter is deleted along with it if it still exists then.
    Shower(CToolTipWndExt& owner, QWidget* window) : QObject(window), owner_(owner), window_(window)
    {
        window->installEventFilter(this);
    }

    void Show(const QPoint& globalPos)
    {
        if (owner_.text_.IsEmpty())
            return;
        // The tip stays for ten times the delay: 500 gives 5000 ms. For zero or less, -1 lets Qt
        // choose the time from the text's length.
        const int shownFor = owner_.delay_ > 0 ? owner_.delay_ * 10 : -1;
        QToolTip::showText(globalPos, TipText(owner_.text_), window_, QRect(), shownFor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::ToolTip)
        {
            if (owner_.text_.IsEmpty())
                QToolTip::hideText();
            else
                Show(static_cast<QHelpEvent*>(event)->globalPos());
            // Consume the event even without text, so the window does not show a tip of its own.
            return true;
        }
        return false;
    }

private:
    CToolTipWndExt& owner_;
    QWidget* window_;
};

CToolTipWndExt::CToolTipWndExt(QWidget* window)
{
    if (window)
        Init(window);
}

CToolTipWndExt::~CToolTipWndExt()
{
    // The filter holds a reference to this object, so it must not outlive it.
    SetShowToolTips(false);
}

QString CToolTipWndExt::TipText(const CString& text)
{
    // Qt takes text that looks like markup for rich text: escape it and say
    // so, keeping its spaces and line breaks.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + PLib::ToQString(text).toHtmlEscaped() +
           QStringLiteral("</p>");
}

bool CToolTipWndExt::Init(QWidget* window)
{
    // Binds once; a second window is refused.
    if (window_ || !window)
        return false;
    window_ = window;
    return true;
}

QObject* CToolTipWndExt::GetToolTipHWnd() const
{
    return shower_;
}

bool CToolTipWndExt::SetShowToolTips(bool show)
{
    if (!window_)
        return false;
    if (show == show_)
        return true;
    if (show)
    {
        shower_ = new Shower(*this, window_.data());
        show_ = true;
        return true;
    }
    // Clear while the filter still exists, because ClearToolTip hides a visible tip only then.
    ClearToolTip();
    delete shower_.data();
    shower_ = nullptr;
    show_ = false;
    return true;
}

bool CToolTipWndExt::SetToolTip(const CString& text)
{
    // The old text goes first, so it is gone even when the new one is refused.
    ClearToolTip();
    if (!window_ || !shower_ || text.IsEmpty())
        return false;
    maxWidth_ = std::max(30, window_->width() / 2);
    text_ = text;
    return true;
}

bool CToolTipWndExt::GetToolTip(CString& text) const
{
    if (!window_ || !shower_)
        return false;
    text = text_;
    return true;
}

void CToolTipWndExt::UpdateToolTip(const CString& text)
{
    if (!window_ || !shower_ || text.IsEmpty())
    {
        ClearToolTip();
        return;
    }
    text_ = text;
    // A tip already on screen is replaced at the cursor; otherwise the new text waits for the next
    // event.
    if (QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), TipText(text_), window_.data());
}

void CToolTipWndExt::ClearToolTip()
{
    if (shower_ && !text_.IsEmpty() && QToolTip::isVisible())
        QToolTip::hideText();
    text_.Empty();
}

void CToolTipWndExt::ForceToolTip()
{
    if (shower_ && !text_.IsEmpty())
        static_cast<Shower*>(shower_.data())->Show(QCursor::pos());
}

void CToolTipWndExt::SetDelay(int milliseconds)
{
    delay_ = milliseconds;
}
