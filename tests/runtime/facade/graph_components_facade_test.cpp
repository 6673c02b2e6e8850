// The facade's graph components in a GUI application: made once in the
// graph bar's window, found by the key-frame editors of the facade's
// registry, coloured by the options, cleared and destroyed.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "attrview/property_editor.h"
#include "attrview/property_editor_factory.h"
#include "editors/colour_ref.h"
#include "graph/graph_components.h"
#include "graph/graph_ctrl.h"
#include "graph/graph_function.h"
#include "graph/graph_options.h"
#include "graph/property_key_frame_editors.h"
#include "runtime/facade/flarx.h"
#include "tests/support/all_types_owner.h"

namespace
{

// The facade published as flarxAPI, as the program does.
class FacadeGraphTest : public ::testing::Test
{
protected:
    FacadeGraphTest() : facade(std::make_unique<Flarx>()) { flarxAPI = facade.get(); }
    ~FacadeGraphTest() override
    {
        facade.reset();
        EXPECT_EQ(flarxAPI, nullptr);
    }
    std::unique_ptr<Flarx> facade;
};

TEST_F(FacadeGraphTest, TheComponentsAreMadeOnceInTheGraphBar)
{
    QWidget bar;
    EXPECT_EQ(facade->GetGraphComponents(), nullptr);
    ASSERT_TRUE(facade->CreateGraphComponents(&bar));
    GraphComponents* components = facade->GetGraphComponents();
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(components->GetGraphCtrl()->parentWidget(), &bar);
    EXPECT_EQ(components->GetGraphCtrl()->geometry(), QRect(0, 0, 100, 100));
    EXPECT_TRUE(facade->CreateGraphComponents(&bar));
    EXPECT_EQ(facade->GetGraphComponents(), components);
    EXPECT_EQ(PropertyFloatKeyFrameEditor::graphComps, components);

    facade->DestroyGraphComponents();
    EXPECT_EQ(facade->GetGraphComponents(), nullptr);
    EXPECT_EQ(PropertyFloatKeyFrameEditor::graphComps, nullptr);
    EXPECT_TRUE(bar.findChildren<GraphCtrl*>().isEmpty());
}

TEST_F(FacadeGraphTest, ARegistryEditorShowsItsTrackInTheOptionsColours)
{
    QWidget bar;
    ASSERT_TRUE(facade->CreateGraphComponents(&bar));
    GraphCtrl& graph = *facade->GetGraphComponents()->GetGraphCtrl();

    // The options' first graph colour, changed as the options window does.
    const Colour teal(0x10, 0x80, 0x90);
    PLib::PropertyError error;
    ASSERT_TRUE(facade->GetOptions().FindProperty("Graph Colour 1")->SetValue(&teal, &error));
    EXPECT_EQ(GraphOptions::Published(), &facade->GetOptions());

    PropertyIoTest::AllTypesOwner owner;
    owner.rate.AddKey(0.5f, 2);
    PLib::PropertyOwnerList owners;
    owners.PushBack(&owner);
    std::unique_ptr<PLib::PropertyEditor> editor(
        facade->GetEditorFactory().Create("FloatKeyFrame"));
    ASSERT_NE(editor, nullptr);
    editor->SetProperty("Rate", "Tracks");
    editor->Init(nullptr, &owners);
    editor->EditMode();
    ASSERT_EQ(graph.GetGraphCount(), 1);
    EXPECT_EQ(graph.GetGraph(0)->colour, ToColourRef(teal));
    EXPECT_EQ(graph.GetGraph(0)->GetCount(), 3);

    // The document clears the graph before a track it shows goes away.
    facade->ClearGraph();
    EXPECT_EQ(graph.GetGraphCount(), 0);
    EXPECT_EQ(graph.GetObserver(), nullptr);
    EXPECT_EQ(graph.GetFunction(), facade->GetGraphComponents()->GetLinearFunction());
    editor.reset();
}

TEST(FacadeGraphOptions, WithoutAFacadeTheGraphsTakeTheDefaultColours)
{
    ASSERT_EQ(flarxAPI, nullptr);
    EXPECT_EQ(GraphOptions::Published(), nullptr);
    EXPECT_EQ(GraphOptions::GraphColourRef(0), 0x0000FFu);
    EXPECT_EQ(GraphOptions::GraphColourRef(2), 0xFF0000u);
    EXPECT_EQ(GraphOptions::GraphColourRef(7), 0x808080u);
}

} // namespace
