#pragma once

#include <cstdint>

#include "attrview/attrview_item.h"
#include "foundation/properties/observers.h"
#include "foundation/properties/property_owner.h"
#include "foundation/properties/property_type_id.h"
#include "platform/cstring.h"
#include "platform/export.h"

class QWidget;

namespace PLib
{

class Property;

// The editor of one property row. It edits the property of one name on
// every owner of the list at once: it shows the owners' common value (empty
// when they differ) and commits a new value to each owner through that
// owner's own change pipeline, so each validates, may refuse and notifies
// independently.
//
// The edit cycle: a click puts the editor into edit mode (EditMode, then
// BeginEdit shows and fills the child control); losing the row's focus
// leaves it (ViewMode: commit with UpdateValue unless cancelled, then
// EndEdit hides the control). While editing, the name is drawn highlighted
// and the child control (GetWindow) is placed over the value cell at every
// repaint (DrawValue).
//
// Writing an editor:
// - derive from PropertyEditor (and FocusObserver / ClickObserver for child
//   controls, child_controls.h); give it a factory (property_editor_factory.h);
// - in Init(list, owners) call PropertyEditor::Init first, then create the
//   child control and pass it to InitChildWindow, which parents it to the
//   list (hidden) and gives it the list's normal font;
// - GetWindow returns the control while editing, else null; BeginEdit shows
//   and fills it; EndEdit hides it; UpdateValue commits (SetOwnersValue);
//   PropertyValueAsString gives the value cell's text;
// - when the control loses the keyboard focus call KillEdit(false); after a
//   dialog chose a value, UpdateMe().
class ATTRVIEW_API PropertyEditor : public AttrviewItem
{
public:
    // Repaints the editor's row when one of its owners changes the edited
    // property. Registered with every owner by Init, unregistered from every
    // owner it registered with when destroyed (or when that owner goes).
    class ATTRVIEW_API ChangeObserver : public PropertyOwnerObserver
    {
    public:
        explicit ChangeObserver(PropertyEditor* editor) : editor_(editor) {}
        ~ChangeObserver() override;
        // A copy reports to no editor and is registered nowhere.
        ChangeObserver(const ChangeObserver&) : editor_(nullptr) {}
        ChangeObserver& operator=(const ChangeObserver&) { return *this; }

        // Stores the list and registers with each of its owners not yet
        // observed by this observer.
        void SetOwners(PropertyOwnerList* owners);
        PropertyOwnerList* GetOwners() const { return owners_; }

        void OnChange(PropertyOwner* owner, const Property& property) override;
        void OnNameChange(PropertyOwner* owner) override;
        // An owner that goes is let go of at once.
        void OnShutdown(PropertyOwner* owner) override;

    private:
        friend class PropertyEditor;
        void Unregister();

        PropertyEditor* editor_;
        PropertyOwnerList* owners_ = nullptr;
        // The owners this observer is registered with.
        PropertyOwnerList registered_;
    };

    PropertyEditor();
    PropertyEditor(const PropertyEditor& other);
    PropertyEditor& operator=(const PropertyEditor& other);
    ~PropertyEditor() override;

    // The property name.
    void GetName(CString& name) const override;
    // Highlighted while editing.
    void DrawName(QPainter* dc, QRect& rect) override;
    // Places the child window over the cell (see the window offsets), then
    // draws PropertyValueAsString unless a window is shown and the value is
    // not drawn while editing.
    void DrawValue(QPainter* dc, QRect& rect) override;
    // Stores the point; enters edit mode when in view mode. True.
    bool OnLClick(const QPoint& point) override;
    // ViewMode(cancel) while editing, else true.
    bool OnLostFocus(bool cancel) override;

    using AttrviewItem::Init;
    // Binds the list and its owners, registers the change observer with
    // every owner and takes the description and tool tip from them.
    // Subclasses call this first.
    virtual void Init(PropertyListCtrl* list, PropertyOwnerList* owners);
    // The child control placed over the value cell, or null.
    virtual QWidget* GetWindow();
    // A modal message captioned "Propery Error".
    virtual void Error(const CString& message);
    // Edit mode starts: show and fill the child control.
    virtual bool BeginEdit() = 0;
    // Edit mode ends: hide the child control; false refuses to leave.
    virtual bool EndEdit(bool cancel);
    // Commits the edited value to every owner.
    virtual void UpdateValue() = 0;
    // The value cell's text; the default leaves `text` as it is.
    virtual void PropertyValueAsString(CString& text);

    // The property (by name) and the group the row was made from.
    void SetProperty(const CString& propertyName, const CString& groupName);
    const CString& GetPropertyName() const { return propertyName_; }
    const CString& GetPropertyGroup() const { return propertyGroup_; }
    const CString& GetDescription() const { return description_; }
    const CString& GetToolTip() const { return toolTip_; }
    PropertyOwnerList* GetOwners() const { return owners_; }
    bool IsEditing() const { return editing_; }
    bool IsModified() const { return modified_; }
    int GetClickX() const { return clickX_; }
    int GetClickY() const { return clickY_; }
    int GetWindowOffsetX() const { return windowOffsetX_; }
    int GetWindowOffsetY() const { return windowOffsetY_; }
    bool GetDrawValueWhileEditing() const { return drawValueWhileEditing_; }

    // Sets editing, then BeginEdit.
    void EditMode();
    // Leaves edit mode: commits unless `cancel` (when modified), then
    // EndEdit; false when EndEdit refused (the editor stays in edit mode).
    bool ViewMode(bool cancel);

    // The property of the edited name on `owner` (first match over its
    // groups), or null when it has none or it has another type id.
    Property* FindOwnerProperty(const PropertyOwner* owner, PropertyTypeId typeId) const;

    // What the owners hold of the property (of class P and type id
    // `typeId`): the value of the first owner that has it (`found`), and
    // whether every owner has it with that value (compared with ==).
    template <typename V>
    struct CommonValue
    {
        bool found = false;
        bool common = false;
        V value{};
    };
    template <typename P, typename V>
    CommonValue<V> FindCommonValue(PropertyTypeId typeId) const
    {
        CommonValue<V> result;
        if (!owners_)
            return result;
        bool same = true;
        for (PropertyOwner* owner : *owners_)
        {
            const P* property = dynamic_cast<const P*>(FindOwnerProperty(owner, typeId));
            if (!property || !property->GetValuePtr())
                same = false;
            else if (!result.found)
                result.found = true, result.value = property->GetValue();
            else if (!(property->GetValue() == result.value))
                same = false;
        }
        result.common = result.found && same;
        return result;
    }

    // The owners' common value: false when there are no owners, some owner
    // lacks the property or any value differs from the first owner's.
    template <typename P, typename V>
    bool GetCommonValue(V& value, PropertyTypeId typeId) const
    {
        const CommonValue<V> found = FindCommonValue<P, V>(typeId);
        if (found.common)
            value = found.value;
        return found.common;
    }

protected:
    void SetModified(bool modified) { modified_ = modified; }
    // Makes this the list's focused row in edit mode (EditItem); without a
    // list, EditMode.
    bool ForceEdit();
    // Asks the list to take the focus from this row, committing unless
    // `cancel`. Nothing without a list.
    void KillEdit(bool cancel);
    // Commits now and reopens the editor with the committed value. Nothing
    // without a list.
    void UpdateMe();
    // Description and tool tip of the last owner that has the property.
    void ExtractDescription();

    // Where a child control at `offsetX`, `offsetY` (negative: from the
    // right or bottom) goes: a negative offset places a control of that
    // width (height) at the right (bottom) end of the cell.
    void SetWindowOffset(int x, int y)
    {
        windowOffsetX_ = x;
        windowOffsetY_ = y;
    }
    void SetDrawValueWhileEditing(bool draw) { drawValueWhileEditing_ = draw; }

    // The widget child controls live in: the list's row area, or null
    // without a list.
    QWidget* GetChildParent() const;
    // Makes `window` a hidden child of the list's row area with the list's
    // normal font. Without a list the control stays where it is, hidden.
    void InitChildWindow(QWidget* window) const;
    // A new child control made for Init: `new W(args...)` passed through
    // InitChildWindow; null when no GUI application exists. The editor
    // deletes it (keep it in a QPointer: the list's row area deletes what is
    // left of its children when it goes first).
    template <typename W, typename... Args>
    W* MakeChildWindow(Args&&... args) const
    {
        if (!CanMakeWidgets())
            return nullptr;
        W* window = new W(static_cast<Args&&>(args)...);
        InitChildWindow(window);
        return window;
    }
    // Whether a GUI application exists, so that widgets can be made.
    static bool CanMakeWidgets();
    // The list's normal font for a control inside a child window (the file
    // name editor's edit box, say); nothing without fonts.
    void ApplyNormalFont(QWidget* control) const;
    // Moves `window` over `rect` as DrawValue does, with the editor's
    // window offsets.
    void PlaceWindow(QWidget* window, const QRect& rect) const;

    // Sets `value` (a value of the type `typeId` stands for) on the property
    // of every owner in turn, each through SetValue with a fresh error
    // record; one refusal does not stop the others. An owner without the
    // property (of that type id) counts as a refusal. With `reportErrors`
    // each failure's message goes to Error. Whether every owner accepted.
    bool SetOwnersValue(PropertyTypeId typeId, const void* value, bool reportErrors);

    // Called when an owner's edited property changed (after an undo, say),
    // before the row is repainted; editors that keep a copy of the value
    // read it again here.
    virtual void OnValuesChanged() {}

private:
    friend class PropertyListCtrl;

    // The list asks the row to repaint.
    void OnOwnerPropertyChanged();
    void CopyFields(const PropertyEditor& other);
    // Back to view mode even when EndEdit refuses, without committing: the
    // user's way out (Escape) of an editor that will not let go.
    void AbandonEdit();

    ChangeObserver changeObserver_;
    bool editing_ = false;
    int clickX_ = -1;
    int clickY_ = -1;
    PropertyOwnerList* owners_ = nullptr;
    CString propertyName_;
    CString propertyGroup_;
    CString description_;
    CString toolTip_;
    int windowOffsetX_ = 0;
    int windowOffsetY_ = 0;
    bool drawValueWhileEditing_ = false;
    bool modified_ = false;
    // Set while ViewMode runs: a control that loses the focus because
    // EndEdit hides it must not end the edit a second time.
    bool leaving_ = false;
};

} // namespace PLib
