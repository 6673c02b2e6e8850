/*
 * Builds the owner and the live list window that the property tests drive. ScalarOwner binds its
 * properties to its own public fields, so a test can edit through the list and read the field, or
 * set the field and call Rebuild. ListFixture finds a row by property name, turns row and column
 * into a point and sends mouse and key events there. It runs the event loop after each click or
 * key, so pending events are handled before the test checks anything.
 */
#include "attrview_test_support.h"

#include <QVBoxLayout>

#include "attrview/property_editor.h"
#include "tests/support/qt_environment.h"

namespace AttrviewTest
{

ScalarOwner::ScalarOwner(const CString& name) : PLib::PropertyOwner(name)
{
    using namespace PLib;
    auto add = [this](Property* property, const char* group, const char* tip, const char* text) {
        property->SetToolTip(tip);
        property->SetDescription(text);
        AddProperty(property, group);
    };
    add(new PropertyBool("Enabled", &enabled, 0), "Emitter", "Emits particles.",
        "Whether the emitter emits.");
    add(new PropertyFloat("Rate", &rate, 0, 0.001f, 10000.0f), "Emitter", "Particles a second.",
        "How many particles the emitter makes each second.");
    add(new PropertyInt("Count", &count, 0, 0, 100), "Emitter", "Particle count.",
        "The most particles alive at once.");
    add(new PropertyEnum("Mode", &mode, 0, 3, kModeNames, kModeValues), "Emitter",
        "Emitter shape.", "The shape particles start from.");
    add(new PropertyCString("Label", &label, 0), "Look", "A label.", "");
    add(new PropertyBitFlag("Blend", &blend, 0, 3, kBlendNames, kBlendValues), "Look",
        "Blend flags.", "How particles blend.");
    add(new PropertyFileName("Texture", &texture, 0, kTextureFilter), "Look", "The texture.",
        "The particle texture file.");
    // The base is the folder of the named file, here /scenes, and is set before the absolute name.
    image.SetBaseFromFile("/scenes/a.flarion", false);
    image.SetAbsolute("/scenes/tex/a.tga", true);
    add(new PropertyRelativeFileName("Image", &image, 0, kTextureFilter), "Look", "An image.",
        "An image beside the document.");
}

bool ScalarOwner::ValidateChange(const PLib::Property&, const void*, const void*,
                                 PLib::PropertyError& error)
{
    if (refuse)
        error.Record("Refused by %s.", GetName().c_str());
    return !refuse;
}

std::vector<uint8_t> ScalarOwner::Record() const
{
    PLib::ByteWriter out;
    PLib::PropertyError error;
    // EXPECT and not ASSERT, since GoogleTest's fatal checks return nothing and cannot be used in
    // a function with a result.
    EXPECT_TRUE(WriteData(out, error, false)) << error.GetMessage().c_str();
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetPosition());
}

ListFixture::ListFixture() : top_(std::make_unique<QWidget>())
{
    top_->resize(420, 360);
    auto* layout = new QVBoxLayout(top_.get());
    // The window is the list's Qt parent and deletes it, which is why list_ is a plain pointer.
    list_ = new PLib::PropertyListCtrl(PLib::PropertyListCtrl::Alphabetic, top_.get());
    layout->addWidget(list_);
    list_->SetPropertyEditorDB(&registry_);
    list_->SetFonts(&fonts_);
    top_->show();
    QApplication::setActiveWindow(top_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(top_.get()));
    list_->setFocus();
}

ListFixture::~ListFixture()
{
    // Takes the list down with its window while registry_ and fonts_, handed to it by address,
    // still exist.
    top_.reset();
}

void ListFixture::Show(std::initializer_list<PLib::PropertyOwner*> owners)
{
    for (PLib::PropertyOwner* owner : owners)
        list_->AddOwner(owner);
    Rebuild();
}

void ListFixture::Rebuild()
{
    list_->GenerateGroupList();
    QApplication::processEvents();
}

int ListFixture::RowOf(const char* propertyName) const
{
    for (int row = 0; row < list_->GetItemCount(); ++row)
    {
        CString name;
        list_->GetItem(row)->GetName(name);
        // The type check skips rows that are not editors even if they bear the same name; the
        // static_cast in EditorOf depends on it.
        if (list_->GetItem(row)->GetTypeId() == PLib::AttrviewItem::EditorItem && name == propertyName)
            return row;
    }
    return -1;
}

PLib::PropertyEditor* ListFixture::EditorOf(const char* propertyName) const
{
    const int row = RowOf(propertyName);
    return row < 0 ? nullptr : static_cast<PLib::PropertyEditor*>(list_->GetItem(row));
}

QPoint ListFixture::CellCentre(int row, int column) const
{
    return list_->GetCellRect(row, list_->GetColumnIndex(column)).center();
}

void ListFixture::ClickCell(int row, int column)
{
    QTest::mouseClick(list_->GetRowArea(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, column));
    QApplication::processEvents();
}

void ListFixture::ClickValue(const char* propertyName)
{
    const int row = RowOf(propertyName);
    ASSERT_GE(row, 0) << propertyName;
    ClickCell(row, PLib::PropertyListCtrl::ColValue);
}

void ListFixture::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys go where a keyboard would send them, which may be an open edit box; the list takes them
    // when no widget has the focus.
    QWidget* target = Focus() ? Focus() : list_;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

} // namespace AttrviewTest

namespace
{
// Initialising this pointer registers the environment before main runs the tests. GoogleTest owns
// and deletes it.
[[maybe_unused]] ::testing::Environment* const kQt =
    ::testing::AddGlobalTestEnvironment(new TestSupport::QtEnvironment("attrview_tests"));
}
