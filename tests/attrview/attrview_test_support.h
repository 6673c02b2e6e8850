#pragma once

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "attrview/property_editor_factory.h"
#include "attrview/property_list_ctrl.h"
#include "attrview/property_window_fonts.h"
#include "foundation/properties/properties.h"

// Shared pieces of the property display tests: one application for the
// test program (private runtime and config folders), an owner with a
// property of every scalar type, and a list that shows owners.
namespace AttrviewTest
{

inline constexpr const char* kModeNames[] = {"Point", "Line", "Box"};
inline constexpr uint32_t kModeValues[] = {0, 1, 2};
inline constexpr const char* kBlendNames[] = {"Add", "Multiply", "Alpha"};
inline constexpr uint32_t kBlendValues[] = {1, 2, 4};
inline constexpr const char* kTextureFilter =
    "Bitmap files (*.bmp)|*.bmp|TGA files (*.tga)|*.tga|All files(*.*)|*.*||";

// An owner with one property of every scalar type in two groups:
//   "Emitter": Enabled (bool), Rate (float 0.001..10000), Count (int 0..100),
//              Mode (enum Point/Line/Box)
//   "Look":    Label (string), Blend (bit flags Add/Multiply/Alpha),
//              Texture (file name), Image (relative file name)
// and the "Name" of "(misc)". `refuse` makes the owner veto every change.
class ScalarOwner : public PLib::PropertyOwner
{
public:
    explicit ScalarOwner(const CString& name);

    bool ValidateChange(const PLib::Property& property, const void* current, const void* proposed,
                        PLib::PropertyError& error) override;

    // The owner record's bytes (name, groups, values).
    std::vector<uint8_t> Record() const;

    bool enabled = false;
    float rate = 1.5f;
    int32_t count = 7;
    uint32_t mode = 1;
    CString label = "smoke";
    uint32_t blend = 5;
    CString texture = "/textures/smoke.tga";
    PLib::RelativeFileName image;

    bool refuse = false;
    int changes = 0; // OnChange hooks seen
};

// Counts the notifications an owner sends.
class ChangeCounter : public PLib::PropertyOwnerObserver
{
public:
    void OnBeginChange(PLib::PropertyOwner*, const PLib::Property&, const void*) override
    {
        ++begins;
    }
    void OnChange(PLib::PropertyOwner*, const PLib::Property&) override { ++changes; }
    void OnNameChange(PLib::PropertyOwner*) override { ++names; }
    int begins = 0;
    int changes = 0;
    int names = 0;
};

// A shown, active list with the built-in editors and the window's fonts.
class ListFixture : public ::testing::Test
{
protected:
    ListFixture();
    ~ListFixture() override;

    // Shows the owners and builds the rows.
    void Show(std::initializer_list<PLib::PropertyOwner*> owners);
    // Rebuilds the rows the way a paint would.
    void Rebuild();
    // The row of the editor for a property name, or -1.
    int RowOf(const char* propertyName) const;
    PLib::PropertyEditor* EditorOf(const char* propertyName) const;
    // The middle of a row's cell (logical column).
    QPoint CellCentre(int row, int column) const;
    void ClickCell(int row, int column);
    void ClickValue(const char* propertyName);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The widget with the keyboard focus.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    PLib::PropertyEditorFactoryDB registry_{true};
    PLib::PropertyWindowFonts fonts_;
    std::unique_ptr<QWidget> top_;
    PLib::PropertyListCtrl* list_ = nullptr;
};

} // namespace AttrviewTest
