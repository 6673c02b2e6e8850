/*
 * Checks how a system holds its effects. An effect in a system is linked three ways, through the
 * system's ordered list, the property tree and the body tree, and the tests require the three to
 * change together on adding, removing, moving to another system and destruction. Property tests
 * cover the system's own settings and how "Auto reset" is passed down to the effects. The last
 * tests turn to a single effect: its state after construction and its ownership of a material.
 * Apart from the ones put in a unique_ptr, effects are plain members or locals, so the system must
 * let go of them without deleting.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "foundation/properties/properties.h"
#include "render/camera.h"
#include "render/view.h"
#include "runtime/effects/flarion_system.h"
#include "tests/support/test_effect.h"

using Flarion::FlarionFx;
using Flarion::FlarionSystem;
using TestSupport::CallLog;
using TestSupport::TestEffect;
using TestSupport::TestMaterial;

namespace
{

// A system named "Flarion" with effects "a", "b" and "a" (in that order).
class SystemTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE returns from SetUp at the first refusal, and the test body is then not run on a
    // half-filled system.
    void SetUp() override
    {
        for (TestEffect* fx : {&a, &b, &a2})
            ASSERT_TRUE(system.AddFlarion(fx));
    }

    // Members are destroyed in reverse order. The log is declared before the effects that hold a
    // pointer to it, and the system before the effects in it, so each effect goes while both are
    // still alive.
    CallLog log;
    FlarionSystem system{"Flarion"};
    TestEffect a{"a", &log};
    TestEffect b{"b", &log};
    // Shares its name with the first effect, so that a lookup by name has two candidates. In the
    // log the two can be told apart only by position.
    TestEffect a2{"a", &log};
};

// Copies the list into a vector of pointers, so that one EXPECT_EQ compares members and order
// together.
std::vector<const FlarionFx*> Effects(const FlarionSystem& s)
{
    std::vector<const FlarionFx*> out;
    for (const FlarionFx* fx : s.GetFlarions())
        out.push_back(fx);
    return out;
}

// True only if all three links agree. The parent calls are qualified because an effect inherits a
// GetParent from both PropertyOwner and Body. The const_cast only lets a const effect be looked up
// in a list of non-const pointers; nothing is changed through it.
bool InSystem(const FlarionSystem& s, const FlarionFx& fx)
{
    return s.GetFlarions().Contains(const_cast<FlarionFx*>(&fx)) &&
           fx.PLib::PropertyOwner::GetParent() == &s && fx.Flarion::Body::GetParent() == &s;
}

TEST(FlarionSystemProperties, NamesRangesAndTextsInTheMiscGroup)
{
    struct Expected
    {
        const char* name;
        const char* typeName;
        // The range is read for float properties only; the bool row fills it with zeros that are
        // not compared.
        float minimum;
        float maximum;
        const char* toolTip;
        const char* description;
    };
    const Expected expected[] = {
        {"Auto reset", "bool", 0, 0, "Auto reset.",
         "Controls whether effects whose life has expired should automatically reset."},
        {"Move speed", "float", 0.001f, 10000.0f, "Move speed.",
         "Controls the speed at which effets are moved when movement is enabled. Value is in "
         "metres per second."},
        {"Move scale", "float", 0.001f, 10000.0f, "Move scale.",
         "Controls the size of movement when movement is enabled. Acts as a mulitplier."},
    };
    FlarionSystem system("Flarion");
    EXPECT_EQ(system.GetName(), "Flarion");
    ASSERT_EQ(system.GetGroups().GetCount(), 1);
    const PLib::PropertyGroup* misc = *system.GetGroups().Begin();
    EXPECT_EQ(misc->GetName(), "(misc)");
    // The group holds "Name" first and then the three settings, hence the count of 4 and the i + 1
    // below: expected[0], "Auto reset", is found at index 1.
    ASSERT_EQ(misc->GetPropertyCount(), 4);
    EXPECT_EQ((*misc->GetProperties().Begin())->GetName(), "Name");
    for (int i = 0; i < 3; ++i)
    {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const PLib::Property* p = *misc->GetProperties().At(i + 1);
        EXPECT_EQ(p->GetName(), e.name);
        EXPECT_EQ(p->GetTypeName(), e.typeName);
        EXPECT_EQ(p->GetToolTip(), e.toolTip);
        EXPECT_EQ(p->GetDescription(), e.description);
        EXPECT_EQ(p->GetFlags(), 0u);
        // The real type of the property decides which extra checks apply: a range for a float, the
        // two display texts for a bool. The type name has been compared above, so a property of
        // the wrong type has already failed.
        if (const auto* f = dynamic_cast<const PLib::PropertyFloat*>(p))
        {
            EXPECT_EQ(f->GetMinimum(), e.minimum);
            EXPECT_EQ(f->GetMaximum(), e.maximum);
        }
        else if (const auto* b = dynamic_cast<const PLib::PropertyBool*>(p))
        {
            EXPECT_EQ(b->GetTrueText(), "true");
            EXPECT_EQ(b->GetFalseText(), "false");
        }
    }
    EXPECT_FALSE(system.GetAutoReset());
    EXPECT_EQ(system.GetMoveSpeed(), 1.0f);
    EXPECT_EQ(system.GetMoveScale(), 1.0f);
}

TEST(FlarionSystemProperties, MoveSpeedAcceptsItsRangeInclusive)
{
    struct Case
    {
        float value;
        bool accepted;
    };
    // The first two values are the end points themselves. The order matters for the refusals:
    // after 10000 is accepted, 10000.5 must be refused and leave the speed at 10000, and so must
    // 0.0005.
    const Case cases[] = {{0.001f, true}, {10000.0f, true}, {10000.5f, false}, {0.0005f, false}};
    FlarionSystem system("Flarion");
    PLib::Property* speed = system.FindProperty("Move speed");
    ASSERT_NE(speed, nullptr);
    for (const Case& c : cases)
    {
        PLib::PropertyError error;
        // Read before SetValue, since a refused value must leave exactly this one in place.
        const float before = system.GetMoveSpeed();
        EXPECT_EQ(speed->SetValue(&c.value, &error), c.accepted) << c.value;
        EXPECT_EQ(system.GetMoveSpeed(), c.accepted ? c.value : before);
        // An accepted value leaves the error empty. For a refused one the value appears with six
        // decimals, so 10000.5 reads '10000.500000'.
        const CString message = c.accepted ? CString()
                                           : CString::Formatted("Value '%f' out of range (%f, %f].",
                                                                double(c.value), 0.001, 10000.0);
        EXPECT_EQ(error.GetMessage(), message);
    }
}

TEST_F(SystemTest, AutoResetReachesTheEffectsNowInTheSystem)
{
    // Kept out of the fixture's three, so that it joins only after the flag has been passed down.
    TestEffect later("later");
    system.SetAutoReset(true);
    EXPECT_TRUE(system.GetAutoReset());
    for (TestEffect* fx : {&a, &b, &a2})
        EXPECT_TRUE(fx->GetAutoReset());

    system.AddFlarion(&later);
    EXPECT_FALSE(later.GetAutoReset()) << "an effect added later keeps its own flag";

    // The property window path: SetValue, then the system's OnChange.
    const bool off = false;
    // Goes through the property instead of SetAutoReset, and must reach the effects just the same.
    ASSERT_TRUE(system.FindProperty("Auto reset")->SetValue(&off, nullptr));
    EXPECT_FALSE(system.GetAutoReset());
    for (TestEffect* fx : {&a, &b, &a2})
        EXPECT_FALSE(fx->GetAutoReset());

    // Any other property leaves the effects' flags alone.
    a.SetAutoReset(true);
    // At this point the system's flag is false and that of a is true. If a change of speed passed
    // the system's flag down again, a would lose its own.
    const float speed = 2.0f;
    ASSERT_TRUE(system.FindProperty("Move speed")->SetValue(&speed, nullptr));
    EXPECT_TRUE(a.GetAutoReset());
    system.RemoveFlarion(&later, false);
}

TEST_F(SystemTest, AddingWiresOwnerAndBodyAndRefusesDuplicates)
{
    EXPECT_EQ(Effects(system), (std::vector<const FlarionFx*>{&a, &b, &a2}));
    for (TestEffect* fx : {&a, &b, &a2})
    {
        EXPECT_TRUE(InSystem(system, *fx));
        EXPECT_EQ(fx->GetSystem(), &system);
    }
    // The property tree and the body tree keep separate child lists, so each is counted.
    EXPECT_EQ(system.PLib::PropertyOwner::GetChildren().GetCount(), 3);
    EXPECT_EQ(system.Flarion::Body::GetChildren().GetCount(), 3);

    EXPECT_FALSE(system.AddFlarion(&a)) << "a second entry would be saved and deleted twice";
    EXPECT_FALSE(system.AddFlarion(nullptr));
    EXPECT_EQ(system.GetFlarions().GetCount(), 3);

    // Moving the system moves its effects.
    system.SetPosition({0, 0, 4});
    // b was never placed itself, so the 4 along Z can only come from the system, its parent body.
    EXPECT_EQ(b.GetTransformation().GetTranslation(), (Vector3{0, 0, 4}));
}

TEST_F(SystemTest, AnEffectAddedToAnotherSystemLeavesTheFirst)
{
    FlarionSystem other("Other");
    // No removal from the first system comes before this: adding alone has to undo the old list
    // entry and both old parent links.
    ASSERT_TRUE(other.AddFlarion(&b));
    EXPECT_EQ(Effects(system), (std::vector<const FlarionFx*>{&a, &a2}));
    EXPECT_TRUE(InSystem(other, b));
    EXPECT_EQ(system.PLib::PropertyOwner::GetChildren().GetCount(), 2);
    EXPECT_EQ(system.Flarion::Body::GetChildren().GetCount(), 2);
    other.RemoveFlarion(&b, false);
}

// The effects are locals shared by all cases, so a delete by any removal would break the test. The
// calls use both values of the second argument.
TEST(FlarionSystemRemoval, ByPointerIndexOrNameUnwiresWithoutDeleting)
{
    TestEffect a("a");
    TestEffect b("b");
    TestEffect a2("a");
    TestEffect outsider("outsider");
    struct Case
    {
        const char* name;
        // Takes the system as a parameter because each case gets a new one; the lambda picks the
        // overload to call.
        std::function<bool(FlarionSystem&)> remove;
        bool removed;
        std::vector<const FlarionFx*> left;
    };
    // The contents expected when nothing is removed, also used to show that a refused call leaves
    // the order alone.
    const std::vector<const FlarionFx*> all{&a, &b, &a2};
    // The literal 0 is an exact match for the index overload, so it removes the first effect and
    // is not taken for a null pointer. With three effects the valid indexes are 0 to 2, and both
    // -1 and 3 are refused. The name "a" fits two effects, and only the first goes, leaving b and
    // a2.
    const Case cases[] = {
        {"pointer", [&](FlarionSystem& s) { return s.RemoveFlarion(&b, true); }, true, {&a, &a2}},
        {"pointer not held", [&](FlarionSystem& s) { return s.RemoveFlarion(&outsider, false); },
         false, all},
        {"null", [](FlarionSystem& s) { return s.RemoveFlarion(nullptr, false); }, false, all},
        {"index 0", [](FlarionSystem& s) { return s.RemoveFlarion(0, false); }, true, {&b, &a2}},
        {"last index", [](FlarionSystem& s) { return s.RemoveFlarion(2, false); }, true, {&a, &b}},
        {"index -1", [](FlarionSystem& s) { return s.RemoveFlarion(-1, false); }, false, all},
        {"index count", [](FlarionSystem& s) { return s.RemoveFlarion(3, false); }, false, all},
        {"name, first match",
         [](FlarionSystem& s) { return s.RemoveFlarion(CString("a"), false); },
         true,
         {&b, &a2}},
        {"name is case-sensitive",
         [](FlarionSystem& s) { return s.RemoveFlarion(CString("A"), false); }, false, all},
        {"a type is not a name",
         [](FlarionSystem& s) { return s.RemoveFlarion(CString(TestEffect::kType), false); }, false,
         all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case and destroyed at its end, which frees the effects still held for
        // the next round.
        FlarionSystem system("Flarion");
        for (TestEffect* fx : {&a, &b, &a2})
            system.AddFlarion(fx);
        EXPECT_EQ(c.remove(system), c.removed);
        EXPECT_EQ(Effects(system), c.left);
        // Each effect must be either fully linked or fully unlinked; one that has left the list
        // but kept a parent fails here.
        for (TestEffect* fx : {&a, &b, &a2})
        {
            if (system.GetFlarions().Contains(fx))
            {
                EXPECT_TRUE(InSystem(system, *fx));
                continue;
            }
            EXPECT_EQ(fx->PLib::PropertyOwner::GetParent(), nullptr);
            EXPECT_EQ(fx->Flarion::Body::GetParent(), nullptr);
            EXPECT_EQ(fx->GetSystem(), nullptr);
        }
        EXPECT_EQ(system.PLib::PropertyOwner::GetChildren().GetCount(),
                  static_cast<int>(c.left.size()));
        EXPECT_EQ(system.Flarion::Body::GetChildren().GetCount(), static_cast<int>(c.left.size()));
    }
}

TEST_F(SystemTest, ResetReachesEveryEffectInOrder)
{
    system.Reset();
    // The second "a:reset" comes from a2, so all three were reached, in the order they were added.
    EXPECT_EQ(log, (CallLog{"a:reset", "b:reset", "a:reset"}));
}

TEST(FlarionSystemLifetime, EffectAndSystemDestroyedInEitherOrderLeaveNothingDangling)
{
    bool deleted = false;
    FlarionSystem system("Flarion");
    // Held by pointer so that the test can destroy the effect while the system is alive.
    auto fx = std::make_unique<TestEffect>("fx", nullptr, &deleted);
    TestEffect survivor("survivor");
    system.AddFlarion(fx.get());
    system.AddFlarion(&survivor);
    // The effect goes first: its destruction must take it out of the system's list and both trees,
    // or the system would keep a dangling pointer.
    fx.reset();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Effects(system), (std::vector<const FlarionFx*>{&survivor}));
    EXPECT_EQ(system.PLib::PropertyOwner::GetChildren().GetCount(), 1);
    EXPECT_EQ(system.Flarion::Body::GetChildren().GetCount(), 1);

    auto gone = std::make_unique<FlarionSystem>("Gone");
    // The survivor is still in the first system here, so this also moves it. Destroying the new
    // owner must then clear its links, not fall back to the old system.
    gone->AddFlarion(&survivor);
    gone.reset();
    EXPECT_EQ(survivor.GetSystem(), nullptr);
    EXPECT_EQ(survivor.PLib::PropertyOwner::GetParent(), nullptr);
    EXPECT_EQ(survivor.Flarion::Body::GetParent(), nullptr);
}

TEST(FlarionFx, ConstructionNamesTheOwnerAfterTheTypeAndDisablesPicking)
{
    TestEffect fx("Emitter", nullptr, nullptr, "Emitter");
    EXPECT_EQ(fx.GetName(), "Emitter");
    EXPECT_EQ(fx.GetFxType(), "Emitter");
    EXPECT_EQ(fx.GetPluginName(), "TestPlugin");
    // The cast gives the address of the PropertyOwner part, which in an object with several bases
    // may differ from that of the effect itself.
    EXPECT_EQ(fx.GetProperties(), static_cast<PLib::PropertyOwner*>(&fx));
    EXPECT_FALSE(fx.IsSelectionEnabled());
    EXPECT_FALSE(fx.GetAutoReset());
    EXPECT_EQ(fx.GetMaterial(), nullptr);
    EXPECT_EQ(fx.GetD3D(), nullptr);
    Flarion::Camera camera;
    Flarion::View view;
    EXPECT_TRUE(fx.Cull(nullptr, camera, view)) << "drawn unless an effect culls itself";
}

TEST(FlarionFx, SetMaterialOwnsReplacesAndIgnoresTheSameOrNone)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto fx = std::make_unique<TestEffect>("fx");
    // Allocated with new because SetMaterial hands ownership to the effect, which deletes them;
    // each sets its flag when that happens.
    auto* first = new TestMaterial(&firstDeleted);
    auto* second = new TestMaterial(&secondDeleted);

    fx->SetMaterial(first);
    EXPECT_EQ(fx->GetMaterial(), first);
    EXPECT_EQ(first->GetParent(), static_cast<PLib::PropertyOwner*>(fx.get()));

    // Deleting the old material before storing the new one would leave a dangling pointer when
    // both are the same object.
    fx->SetMaterial(first);
    EXPECT_FALSE(firstDeleted) << "setting the same material again must not delete it";
    EXPECT_EQ(fx->GetMaterial(), first);
    // Null does not clear the material: the first stays set.
    fx->SetMaterial(nullptr);
    EXPECT_EQ(fx->GetMaterial(), first);

    fx->SetMaterial(second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(fx->GetMaterial(), second);
    // The replaced material must also have left the property tree, so one child remains, not two.
    EXPECT_EQ(fx->PLib::PropertyOwner::GetChildren().GetCount(), 1);

    fx.reset();
    EXPECT_TRUE(secondDeleted) << "an effect deletes its material";
}

} // namespace
