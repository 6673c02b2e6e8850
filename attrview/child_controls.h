#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "attrview/qt_text.h"
#include "platform/cstring.h"
#include "platform/export.h"

class QFocusEvent;
class QKeyEvent;

namespace PLib
{

class PButton;

// Hears when an editor's child control gains or loses the keyboard focus.
class ATTRVIEW_API FocusObserver
{
public:
    virtual ~FocusObserver();
    // `control` gained the focus.
    virtual void OnGotFocus(QWidget* /*control*/) {}
    // `control` lost the focus to `gaining` (null when it left the
    // application, or is nowhere yet).
    virtual void OnLostFocus(QWidget* /*control*/, QWidget* /*gaining*/) {}
};

// Hears the clicks of a PButton.
class ATTRVIEW_API ClickObserver
{
public:
    virtual ~ClickObserver();
    virtual void OnClick(PButton* /*button*/) {}
};

// The edit box of the editors. Gaining the focus selects the whole text and
// tells the focus observer; losing it tells the observer (with the widget
// gaining the focus) and clears the selection.
class ATTRVIEW_API PEdit : public QLineEdit
{
public:
    explicit PEdit(QWidget* parent = nullptr);

    void SetFocusObserver(FocusObserver* observer) { focusObserver_ = observer; }
    FocusObserver* GetFocusObserver() const { return focusObserver_; }

    // The text as UTF-8.
    CString GetText() const;
    void SetText(const CString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Whether the typed character `ch` may go in; PEdit takes all.
    virtual bool AcceptsChar(char32_t ch) const;
    void keyPressEvent(QKeyEvent* event) override;

    // Whether the selection (or, without one, the caret) starts at 0.
    bool SelectionStartsAtZero() const;

private:
    FocusObserver* focusObserver_ = nullptr;
};

// Takes digits, control keys, and '-' into an empty box or at the start.
class ATTRVIEW_API IntEdit : public PEdit
{
public:
    explicit IntEdit(QWidget* parent = nullptr);

    // The text read as an integer in the C locale (as atoi, saturating).
    int GetValue() const;
    void SetValue(int value);

protected:
    bool AcceptsChar(char32_t ch) const override;
};

// Takes what IntEdit takes and one '.', and writes its value with a fixed
// number of decimals or at full precision.
class ATTRVIEW_API FloatEdit : public PEdit
{
public:
    enum DPlaces
    {
        Places0 = 0,
        Places1 = 1,
        Places2 = 2,
        Places3 = 3,
        Places4 = 4,
        FullPrecision = 5,
    };

    explicit FloatEdit(DPlaces places = FullPrecision, QWidget* parent = nullptr);

    void SetDecimalPlaces(DPlaces places) { places_ = places; }
    DPlaces GetDecimalPlaces() const { return places_; }

    // The text read as a number in the C locale (as atof), to the nearest
    // float; beyond the float range it saturates.
    float GetValue() const;
    // Writes FormatValue(value, places).
    void SetValue(float value);

    // "%.Nf" for N decimals ("%f" at full precision); unless N is 0, without
    // trailing zeros but with at least one digit after the point: 1.5 gives
    // "1.5", 2 gives "2.0"; with 0 decimals 2.6 gives "3".
    static CString FormatValue(float value, DPlaces places);

protected:
    bool AcceptsChar(char32_t ch) const override;

private:
    DPlaces places_;
};

// The "..." button of the editors: reports its clicks and losing the focus.
class ATTRVIEW_API PButton : public QPushButton
{
public:
    explicit PButton(QWidget* parent = nullptr);

    void SetFocusObserver(FocusObserver* observer) { focusObserver_ = observer; }
    FocusObserver* GetFocusObserver() const { return focusObserver_; }
    void SetClickObserver(ClickObserver* observer) { clickObserver_ = observer; }
    ClickObserver* GetClickObserver() const { return clickObserver_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusObserver* focusObserver_ = nullptr;
    ClickObserver* clickObserver_ = nullptr;
};

} // namespace PLib
