/*
 * Line edits and a push button that report focus changes and clicks to the observers set on them,
 * and filter typed numbers. Typed keys pass through keyPressEvent, which puts printable characters
 * to AcceptsChar; IntEdit and FloatEdit narrow that to digits, a sign and, for floats, a point.
 * Text set by code bypasses the filter, and numbers are parsed from the text on demand. Observers
 * are raw pointers that are not owned here, so they must outlive the control or be reset.
 */
#include "attrview/child_controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <cfloat>
#include <cmath>

#include "platform/numbers.h"

namespace PLib
{

FocusObserver::~FocusObserver() = default;
ClickObserver::~ClickObserver() = default;

// PEdit

PEdit::PEdit(QWidget* parent) : QLineEdit(parent) {}

CString PEdit::GetText() const
{
    return FromQString(text());
}

void PEdit::SetText(const CString& text)
{
    setText(ToQString(text));
}

void PEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The base class selects the text only for some focus reasons, such as Tab; this covers the
    // others, before the observer runs.
    selectAll();
    if (focusObserver_)
        focusObserver_->OnGotFocus(this);
    update();
}

void PEdit::focusOutEvent(QFocusEvent* event)
{
    // Qt already knows the widget gaining the focus.
    if (focusObserver_)
        focusObserver_->OnLostFocus(this, QApplication::focusWidget());
    deselect();
    update();
    QLineEdit::focusOutEvent(event);
}

bool PEdit::AcceptsChar(char32_t) const
{
    return true;
}

bool PEdit::SelectionStartsAtZero() const
{
    return hasSelectedText() ? selectionStart() == 0 : cursorPosition() == 0;
}

void PEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys without text (arrows, Home) and control characters (Backspace,
    // the clipboard shortcuts) always go through, as do key chords.
    const QString typed = event->text();
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !chord)
    {
        // One refused character drops the whole key event, so input never goes in by halves. UCS-4
        // keeps a surrogate pair as one character.
        for (char32_t ch : typed.toUcs4())
        {
            if (ch < 32 || ch == 127)
                continue;
            if (!AcceptsChar(ch))
            {
                event->accept(); // swallowed
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

// IntEdit

IntEdit::IntEdit(QWidget* parent) : PEdit(parent) {}

bool IntEdit::AcceptsChar(char32_t ch) const
{
    if (ch >= '0' && ch <= '9')
        return true;
    // In a box holding 12, a minus goes in with the caret before the 1, but not after it.
    return ch == '-' && (text().isEmpty() || SelectionStartsAtZero());
}

int IntEdit::GetValue() const
{
    return Platform::ParseInt(GetText().view());
}

void IntEdit::SetValue(int value)
{
    SetText(CString::Formatted("%d", value));
}

// FloatEdit

FloatEdit::FloatEdit(DPlaces places, QWidget* parent) : PEdit(parent), places_(places) {}

bool FloatEdit::AcceptsChar(char32_t ch) const
{
    if (ch >= '0' && ch <= '9')
        return true;
    const QString current = text();
    if (ch == '-')
        return current.isEmpty() || SelectionStartsAtZero();
    if (ch == '.')
    {
        // Typing replaces the selection, so a second point may go in when the old one is selected
        // along with everything else.
        const bool allSelected = hasSelectedText() && selectionStart() == 0 &&
                                 selectedText().size() == current.size();
        return !current.contains(QLatin1Char('.')) || allSelected;
    }
    return false;
}

float FloatEdit::GetValue() const
{
    const double value = Platform::ParseDouble(GetText().view());
    // Converting a double beyond the float range is undefined: saturate.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

void FloatEdit::SetValue(float value)
{
    SetText(FormatValue(value, places_));
}

CString FloatEdit::FormatValue(float value, DPlaces places)
{
    CString text;
    switch (places)
    {
    // Returns before the trimming, which would turn 10 into 1.
    case Places0: return CString::Formatted("%.0f", value);
    case Places1: text = CString::Formatted("%.1f", value); break;
    case Places2: text = CString::Formatted("%.2f", value); break;
    case Places3: text = CString::Formatted("%.3f", value); break;
    case Places4: text = CString::Formatted("%.4f", value); break;
    default: text = CString::Formatted("%f", value); break;
    }
    // With two decimals, 2 is written as 2.00, trimmed to 2. and given one zero back: 2.0. For
    // 1.5, 1.50 becomes 1.5 and stays so.
    text.TrimRight("0");
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == '.')
        text += "0";
    return text;
}

// PButton

PButton::PButton(QWidget* parent) : QPushButton(parent)
{
    // The observer is looked up at click time, so it can be set or replaced after construction.
    connect(this, &QPushButton::clicked, this, [this] {
        if (clickObserver_)
            clickObserver_->OnClick(this);
    });
}

void PButton::focusOutEvent(QFocusEvent* event)
{
    if (focusObserver_)
        focusObserver_->OnLostFocus(this, QApplication::focusWidget());
    QPushButton::focusOutEvent(event);
}

} // namespace PLib
