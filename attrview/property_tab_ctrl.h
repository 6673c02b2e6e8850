#pragma once

#include <QWidget>

#include "platform/export.h"

class QTabBar;

namespace PLib
{

class PropertyListCtrl;
class PropertyWindowFonts;

// The tabs "Alphabetic" and "Group" over the property list; choosing a tab
// switches the list's mode.
class ATTRVIEW_API PropertyTabCtrl : public QWidget
{
public:
    explicit PropertyTabCtrl(QWidget* parent = nullptr);

    PropertyListCtrl* GetPropertyList() const { return list_; }
    QTabBar* GetTabBar() const { return tabs_; }
    // The tabs get the bold font, the list its fonts. Not null.
    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    // Selects tab 0 (alphabetic) or 1 (grouped), switching the list.
    void SetCurSel(int tab);
    int GetCurSel() const;
    // The area the list fills.
    QRect GetDisplayArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();

    QTabBar* tabs_;
    PropertyListCtrl* list_;
    PropertyWindowFonts* fonts_ = nullptr;
};

} // namespace PLib
