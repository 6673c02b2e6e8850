// The facade's editing services with no display: the editor registry with
// its registrations in order, the fonts (none without a GUI application) and
// the graph operations before any graph exists.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "attrview/property_editor.h"
#include "attrview/property_editor_factory.h"
#include "attrview/property_window_fonts.h"
#include "editors/property_colour4_editor.h"
#include "editors/property_vector_editors.h"
#include "graph/property_key_frame_editors.h"
#include "runtime/facade/flarx.h"

namespace
{

// Walks the registry by index from 0 to GetCount() - 1, so the result keeps the registry's own
// order. Comparing it with a vector therefore checks the names, their number and their order in
// one step.
std::vector<std::string> Names(const PLib::PropertyEditorFactoryDB& registry)
{
    std::vector<std::string> names;
    for (int i = 0; i < registry.GetCount(); ++i)
        names.push_back(registry.GetAt(i)->GetTypeName().str());
    return names;
}

// A factory for tests that care only about the name it registers under. It inherits the base
// constructors, so it is built from a registry and a type name like a real one, but Create makes
// no editor.
struct NullFactory : PLib::PropertyEditorFactory
{
    using PLib::PropertyEditorFactory::PropertyEditorFactory;
    PLib::PropertyEditor* Create() override { return nullptr; }
};

TEST(FacadeEditingServices, TheRegistryHoldsEveryEditorInOrder)
{
    Flarx facade;
    PLib::PropertyEditorFactoryDB& registry = facade.GetEditorFactory();
    // Nineteen names, compared in order as well as by content: an editor registered in another
    // place fails the test even if nothing is lost. The key frame editors come before the plain
    // vector ones.
    const std::vector<std::string> expected = {"bool",
                                               "float",
                                               "int",
                                               "CString",
                                               "BitFlag",
                                               "Enum",
                                               "FileName",
                                               "RelativeFileName",
                                               "Colour4",
                                               "ColourKeyFrame",
                                               "FloatKeyFrame",
                                               "QuaternionKeyFrame",
                                               "Vector2KeyFrame",
                                               "Vector3KeyFrame",
                                               "Vector4KeyFrame",
                                               "UV2KeyFrame",
                                               "Vector2",
                                               "Vector3",
                                               "Quaternion"};
    EXPECT_EQ(Names(registry), expected);
    for (const std::string& name : expected)
        EXPECT_TRUE(registry.CanCreate(name)) << name;
    // "Colour" is the beginning of both "Colour4" and "ColourKeyFrame", so this checks that a
    // lookup needs the whole name.
    EXPECT_FALSE(registry.CanCreate("Colour"));
    EXPECT_FALSE(registry.CanCreate("KUID"));

    // The value editors are the editors of their types.
    auto made = [&](const char* name)
    {
        // The caller owns the editor that Create returns. The temporary pointer lives to the end
        // of the EXPECT that uses it, so the cast sees a live editor, which is then deleted. A
        // missing editor and one of another class both give null there.
        return std::unique_ptr<PLib::PropertyEditor>(registry.Create(name));
    };
    EXPECT_NE(dynamic_cast<PropertyColour4Editor*>(made("Colour4").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyVector2Editor*>(made("Vector2").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyVector3Editor*>(made("Vector3").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyQuaternionEditor*>(made("Quaternion").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyColourKeyFrameEditor*>(made("ColourKeyFrame").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyFloatKeyFrameEditor*>(made("FloatKeyFrame").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyQuaternionKeyFrameEditor*>(made("QuaternionKeyFrame").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<PropertyVector2KeyFrameEditor*>(made("Vector2KeyFrame").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyVector3KeyFrameEditor*>(made("Vector3KeyFrame").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyVector4KeyFrameEditor*>(made("Vector4KeyFrame").get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyUV2KeyFrameEditor*>(made("UV2KeyFrame").get()), nullptr);
}

TEST(FacadeEditingServices, ANameRegisteredTwiceIsRefused)
{
    Flarx facade;
    PLib::PropertyEditorFactoryDB& registry = facade.GetEditorFactory();
    PLib::PropertyEditorFactory* vector3 = registry.Find("Vector3");
    // The constructor itself tries to register, which is why no Register call follows. The name is
    // taken, so the new factory stays unregistered and Find still gives the pointer read before.
    auto* again = new NullFactory(&registry, "Vector3");
    EXPECT_FALSE(again->IsRegistered());
    EXPECT_EQ(registry.Find("Vector3"), vector3);
    delete again;
    // Registering the very factory that already holds the name is refused as well, not treated as
    // a harmless repeat.
    EXPECT_FALSE(registry.Register(vector3));

    // A plug-in's own type comes and goes.
    auto* own = new NullFactory(&registry, "KUID");
    EXPECT_TRUE(registry.CanCreate("KUID"));
    // The name is taken out while the factory still exists, so the registry does not point at a
    // deleted object. Deregister leaves the factory to its owner, who deletes it next.
    EXPECT_TRUE(registry.Deregister("KUID"));
    delete own;
    EXPECT_FALSE(registry.CanCreate("KUID"));
    // The nineteen built-in editors remain: neither the refused second "Vector3" nor the passing
    // "KUID" changed the count.
    EXPECT_EQ(registry.GetCount(), 19);
}

TEST(FacadeEditingServices, NoFontsWithoutAGuiApplication)
{
    // The precondition of the whole test. With an application running, null fonts would no longer
    // be the expected answer, so the test stops here instead of failing on the fonts.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    Flarx facade;
    EXPECT_EQ(facade.GetFonts().GetNormalFont(), nullptr);
    EXPECT_EQ(facade.GetFonts().GetBoldFont(), nullptr);
}

TEST(FacadeEditingServices, GraphOperationsBeforeAnyGraph)
{
    Flarx facade;
    EXPECT_EQ(facade.GetGraphComponents(), nullptr);
    // Both calls must cope with components that were not created, and must not create them on the
    // way: the pointer is null before, between and after.
    facade.ClearGraph();
    EXPECT_EQ(facade.GetGraphComponents(), nullptr);
    facade.DestroyGraphComponents();
    EXPECT_EQ(facade.GetGraphComponents(), nullptr);
    // Init is what loads plug-ins and it was not called here, so the factory exists but holds
    // none.
    EXPECT_EQ(facade.GetFlarionFactory().GetPluginCount(), 0);
}

} // namespace
