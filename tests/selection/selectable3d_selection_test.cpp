/*
 * Checks that destroying a registered object takes it off its manager's list, using the old
 * address only as a key to pass to HasObject.
 */
#include <gtest/gtest.h>
#include <memory>

#include "runtime/effects/selectable3d.h"
#include "selection/selection_manager3d.h"

using Flarion::Selectable3D;

namespace
{

TEST(Selectable3D, DestroyingAnObjectTakesItOutOfItsSelectionManager)
{
    Flarion::SelectionManager3D manager;
    auto s = std::make_unique<Selectable3D>();
    manager.AddObject(s.get());
    ASSERT_EQ(s->GetSelectionManager(), &manager);
    const Selectable3D* gone = s.get();
    s.reset();
    EXPECT_FALSE(manager.HasObject(gone));
}

} // namespace
