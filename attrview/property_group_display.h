#pragma once

#include "attrview/attrview_item.h"
#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class PropertyEditor;
class PropertyEditorFactoryDB;

// A group row of the property list: the group's name in bold with an
// expander, and the editors of the group's properties (owned, sorted by
// name), shown as rows below it while expanded. In alphabetic mode one such
// group, never shown itself, holds every row.
class ATTRVIEW_API PropertyGroupDisplay : public AttrviewItem
{
public:
    explicit PropertyGroupDisplay(const CString& name);
    // Deletes the editors (their rows must be gone).
    ~PropertyGroupDisplay() override;
    PropertyGroupDisplay(const PropertyGroupDisplay&) = delete;
    PropertyGroupDisplay& operator=(const PropertyGroupDisplay&) = delete;

    void GetName(CString& name) const override { name = name_; }
    // A box with a minus, or a plus while collapsed.
    void DrawExpander(QPainter* dc, QRect& rect) override;
    // The name in the bold font.
    void DrawName(QPainter* dc, QRect& rect) override;
    // Expands or collapses, then gives up the focus.
    bool OnLClick(const QPoint& point) override;

    // Makes the editors of the properties that every owner has (visible and
    // of the same type) in this row's group, or with `allGroups` in every
    // group all owners share; sorts them; expands when `expand`. Whether
    // any editor was made.
    bool AddEditors(PropertyOwnerList& owners, PropertyEditorFactoryDB* registry, bool expand,
                    bool allGroups);
    // Shows the editors as rows right after this row (at the top when this
    // row is not shown).
    void Expand();
    // Removes the editors' rows.
    void Contract();
    bool IsExpanded() const { return expanded_; }
    // By property name, byte-wise ascending; of two equal names the later
    // comes first.
    void Sort();
    // The following (preceding) editor of this group, wrapping around; null
    // when the editor is not in the group.
    PropertyEditor* GetNext(const PropertyEditor* editor) const;
    PropertyEditor* GetPrev(const PropertyEditor* editor) const;
    bool Contains(const PropertyEditor* editor) const;

    // Whether every owner has a group of that name.
    static bool CanAddGroup(const PropertyOwnerList& owners, const CString& group);

    const CString& GetGroupName() const { return name_; }
    const ChunkList<PropertyEditor*, 10>& GetEditors() const { return editors_; }

private:
    // Makes and appends the editors of one group of the first owner.
    bool AddGroupEditors(PropertyOwnerList& owners, PropertyEditorFactoryDB* registry,
                         const CString& group, bool anyGroup);

    CString name_;
    bool expanded_ = false;
    ChunkList<PropertyEditor*, 10> editors_;
};

} // namespace PLib
