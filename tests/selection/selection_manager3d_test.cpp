#include <gtest/gtest.h>
#include <memory>

#include "runtime/effects/selectable3d.h"
#include "selection/selection_manager3d.h"

using Flarion::Selectable3D;
using Flarion::SelectionManager3D;

namespace
{

// Counts how often it is told about its manager.
class CountingSelectable : public Selectable3D
{
public:
    void SetSelectionManager(SelectionManager3D* manager) override
    {
        ++calls;
        Selectable3D::SetSelectionManager(manager);
    }
    int calls = 0;
};

TEST(SelectionManager3D, AddingTwiceHoldsOnceAndTellsTheObjectEachTime)
{
    SelectionManager3D manager;
    CountingSelectable a;
    manager.AddObject(&a);
    manager.AddObject(&a);
    manager.AddObject(nullptr);
    EXPECT_TRUE(manager.HasObject(&a));
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.GetSelectionManager(), &manager);

    EXPECT_TRUE(manager.RemoveObject(&a));
    EXPECT_FALSE(manager.HasObject(&a));
    EXPECT_EQ(a.GetSelectionManager(), nullptr);
    EXPECT_FALSE(manager.RemoveObject(&a)) << "held once, removed once";
    EXPECT_FALSE(manager.RemoveObject(nullptr));
    EXPECT_FALSE(manager.HasObject(nullptr));
}

TEST(SelectionManager3D, DestroyingTheManagerLetsGoOfEveryObject)
{
    Selectable3D a;
    Selectable3D b;
    {
        SelectionManager3D manager;
        manager.AddObject(&a);
        manager.AddObject(&b);
    }
    EXPECT_EQ(a.GetSelectionManager(), nullptr);
    EXPECT_EQ(b.GetSelectionManager(), nullptr);
}

} // namespace
