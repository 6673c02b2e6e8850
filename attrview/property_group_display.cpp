/*
 * Shows a property group as a row that folds out into one row per property shared by the selected
 * owners. AddEditors finds the shared properties, has the registry create an editor for each,
 * sorts them and may expand the row. The group owns the editors throughout; Expand and Contract
 * only insert them into the parent list and take them out, with expanded_ recording which state
 * holds. GetNext and GetPrev walk the same sorted order in a ring.
 */
#include "attrview/property_group_display.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>

#include "attrview/property_editor.h"
#include "attrview/property_editor_factory.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_window_fonts.h"
#include "attrview/row_text.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"

namespace PLib
{

PropertyGroupDisplay::PropertyGroupDisplay(const CString& name) : AttrviewItem(GroupItem), name_(name)
{
}

PropertyGroupDisplay::~PropertyGroupDisplay()
{
    for (PropertyEditor* editor : editors_)
        delete editor;
}

void PropertyGroupDisplay::DrawExpander(QPainter* dc, QRect& rect)
{
    if (!dc)
        return;
    const QPalette palette = GetParent() ? GetParent()->palette() : QPalette();
    // For a 16 by 16 rect at 0,0 the inner area starts at 1 and is 14 wide, so cx = (1 + 1 + 14) /
    // 2 = 8. The box then runs from 2 to 12, and the bar from 5 to 9 at height 7, its middle.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    dc->fillRect(inner, palette.color(QPalette::Base));
    // The centre, with right and bottom counted one past the last pixel.
    const int cx = (inner.left() + inner.left() + inner.width()) / 2;
    const int cy = (inner.top() + inner.top() + inner.height()) / 2;
    const QPen previous = dc->pen();
    dc->setPen(QPen(palette.color(QPalette::Button), 1));
    dc->drawLine(cx - 6, cy - 6, cx + 4, cy - 6);
    dc->drawLine(cx + 4, cy - 6, cx + 4, cy + 4);
    dc->drawLine(cx + 4, cy + 4, cx - 6, cy + 4);
    dc->drawLine(cx - 6, cy + 4, cx - 6, cy - 6);
    dc->setPen(QPen(palette.color(QPalette::WindowText), 1));
    // Line ends are exclusive in the box's own terms.
    dc->drawLine(cx - 3, cy - 1, cx + 1, cy - 1);
    // The upright stroke turns the minus into a plus, the sign of a closed group.
    if (!expanded_)
        dc->drawLine(cx - 1, cy - 3, cx - 1, cy + 1);
    dc->setPen(previous);
}

void PropertyGroupDisplay::DrawName(QPainter* dc, QRect& rect)
{
    if (!dc)
        return;
    const PropertyListCtrl* list = GetParent();
    const QFont previous = dc->font();
    if (list && list->GetFonts() && list->GetFonts()->GetBoldFont())
        dc->setFont(*list->GetFonts()->GetBoldFont());
    DrawRowText(*dc, rect, name_, false);
    dc->setFont(previous);
}

bool PropertyGroupDisplay::OnLClick(const QPoint&)
{
    if (expanded_)
        Contract();
    else
        Expand();
    if (PropertyListCtrl* list = GetParent())
        list->LoseFocus(this, false);
    return true;
}

bool PropertyGroupDisplay::CanAddGroup(const PropertyOwnerList& owners, const CString& group)
{
    // An empty list would pass, so AddEditors rules that out before calling.
    for (PropertyOwner* owner : owners)
        if (!owner || !owner->FindGroup(group))
            return false;
    return true;
}

bool PropertyGroupDisplay::AddGroupEditors(PropertyOwnerList& owners,
                                           PropertyEditorFactoryDB* registry, const CString& group,
                                           bool anyGroup)
{
    // Dereferenced unchecked: AddEditors has made sure that the list has a first owner and that it
    // is not null.
    PropertyOwner* first = *owners.begin();
    const PropertyGroup* source = first->FindGroup(group);
    if (!source)
        return false;
    bool added = false;
    // Going through the first owner's properties is enough, since one it lacks cannot be shared by
    // all. The inner loop includes that owner too, so its own hidden properties drop out.
    for (Property* property : source->GetProperties())
    {
        const CString& name = property->GetName();
        bool everyOwner = true;
        for (PropertyOwner* owner : owners)
        {
            // With anyGroup the other owners may keep the property under a different group;
            // otherwise name and group must both match.
            const Property* theirs =
                anyGroup ? owner->FindProperty(name) : owner->FindProperty(name, group);
            if (!theirs || theirs->IsHidden() || theirs->GetTypeId() != property->GetTypeId())
            {
                everyOwner = false;
                break;
            }
        }
        if (!everyOwner)
            continue;
        PropertyEditor* editor = registry->Create(*property);
        if (!editor)
            continue;
        // The name and group come before Init because an editor's Init may already look up the
        // owners' properties, as the file name editor does for its filter.
        editor->SetProperty(name, group);
        editor->Init(GetParent(), &owners);
        editors_.PushBack(editor);
        added = true;
    }
    return added;
}

bool PropertyGroupDisplay::AddEditors(PropertyOwnerList& owners, PropertyEditorFactoryDB* registry,
                                      bool expand, bool allGroups)
{
    if (owners.IsEmpty() || !registry || !*owners.begin())
        return false;
    bool added = false;
    if (allGroups)
    {
        for (PropertyGroup* group : (*owners.begin())->GetGroups())
            if (CanAddGroup(owners, group->GetName()))
                added |= AddGroupEditors(owners, registry, group->GetName(), true);
    }
    else if (CanAddGroup(owners, name_))
    {
        added = AddGroupEditors(owners, registry, name_, false);
    }
    // Sorting has to precede Expand, which inserts the rows in the order of editors_.
    Sort();
    if (added && expand)
        Expand();
    return added;
}

void PropertyGroupDisplay::Sort()
{
    // Insertion: each editor goes before the first one whose name is not
    // smaller, so of two equal names the later comes first.
    ChunkList<PropertyEditor*, 10> sorted;
    // With Size, Alpha, Mass: Alpha goes before Size, then Mass passes Alpha and stops at Size,
    // giving Alpha, Mass, Size.
    for (PropertyEditor* editor : editors_)
    {
        auto it = sorted.Begin();
        while (it && (*it)->GetPropertyName().Compare(editor->GetPropertyName()) < 0)
            ++it;
        sorted.InsertBefore(it, editor);
    }
    editors_ = sorted;
}

void PropertyGroupDisplay::Expand()
{
    if (expanded_)
        return;
    PropertyListCtrl* list = GetParent();
    if (list)
    {
        // With this row at index 3, two editors land at 4 and 5, directly below it.
        int index = list->Find(this) + 1; // 0 when this row is not shown
        for (PropertyEditor* editor : editors_)
            list->AddItem(index++, editor);
    }
    // Set even without a parent list, so the state can change before there are rows to show.
    expanded_ = true;
}

void PropertyGroupDisplay::Contract()
{
    if (!expanded_)
        return;
    // Only the rows go; the editors stay in editors_, so a later Expand shows the same objects
    // again.
    if (PropertyListCtrl* list = GetParent())
        for (PropertyEditor* editor : editors_)
            list->RemoveItem(editor);
    expanded_ = false;
}

bool PropertyGroupDisplay::Contains(const PropertyEditor* editor) const
{
    return editor && editors_.Contains(const_cast<PropertyEditor*>(editor));
}

PropertyEditor* PropertyGroupDisplay::GetNext(const PropertyEditor* editor) const
{
    auto it = editors_.Find(const_cast<PropertyEditor*>(editor));
    if (!it)
        return nullptr;
    // Past the last editor it wraps to the first, so a lone editor is its own successor. Null
    // means that the editor is not in this group.
    auto next = it.Next();
    return next ? *next : *editors_.Begin();
}

PropertyEditor* PropertyGroupDisplay::GetPrev(const PropertyEditor* editor) const
{
    auto it = editors_.Find(const_cast<PropertyEditor*>(editor));
    if (!it)
        return nullptr;
    // The mirror of GetNext: before the first editor comes the last.
    auto prev = it.Prev();
    return prev ? *prev : *editors_.Last();
}

} // namespace PLib
