#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"

class QPainter;
class QPoint;
class QRect;

namespace PLib
{

class PropertyListCtrl;
class PropertyOwner;

// The owners whose properties a property list shows; every editor of the
// list edits the same-named property of all of them.
using PropertyOwnerList = ChunkList<PropertyOwner*, 10>;

// One row of the property list: an editor for one property name, or a group
// row. The list paints a row by asking it to draw its expander (grouped mode
// only), its name and its value, each into its cell, and hands it the clicks
// and focus changes of the row.
class ATTRVIEW_API AttrviewItem
{
public:
    enum TypeId : unsigned
    {
        EditorItem = 1, // PropertyEditor and its subclasses
        GroupItem = 2,  // PropertyGroupDisplay
    };

    explicit AttrviewItem(unsigned typeId) : typeId_(typeId) {}
    AttrviewItem(const AttrviewItem&) = default;
    AttrviewItem& operator=(const AttrviewItem&) = default;
    virtual ~AttrviewItem();

    // The text of the name cell (also the row's tool tip over that cell).
    virtual void GetName(CString& name) const = 0;
    // Binds the row to its list.
    virtual void Init(PropertyListCtrl* parent);
    // Each draws into its cell; `rect` is the cell shrunk by one pixel.
    virtual void DrawExpander(QPainter* dc, QRect& rect);
    virtual void DrawName(QPainter* dc, QRect& rect);
    virtual void DrawValue(QPainter* dc, QRect& rect);
    // A click on the row at `point` (list coordinates); true asks the list
    // to repaint the row.
    virtual bool OnLClick(const QPoint& point);
    virtual void OnLDblClick(const QPoint& point);
    // The row loses the focus, committing unless `cancel`; false keeps it.
    virtual bool OnLostFocus(bool cancel);

    unsigned GetTypeId() const { return typeId_; }
    PropertyListCtrl* GetParent() const { return parent_; }

private:
    unsigned typeId_;
    PropertyListCtrl* parent_ = nullptr;
};

} // namespace PLib
