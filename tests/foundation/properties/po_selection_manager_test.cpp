/*
 * Checks which objects a selection manager holds, which of them are selected, and what it tells
 * its observers. A logging observer turns each callback into a short string, so a test can compare
 * the content and the order of the notifications with one list. The objects are property owners,
 * and the manager also follows changes in their parent-child tree and their destruction. Most
 * observers are taken off before teardown, so that the manager's own end adds nothing to a log.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/foundation/properties/property_test_support.h"

using namespace PLib;
using PropertyTest::Log;

namespace
{

class LoggingSelectionObserver : public POSelectionObserver
{
public:
    LoggingSelectionObserver(std::string tag, Log* log) : tag_(std::move(tag)), log_(log) {}

    void OnObjectAdded(POSelectionManager*, PropertyOwner* o) override { Add("added", o); }
    void OnObjectRemoved(POSelectionManager*, PropertyOwner* o) override { Add("removed", o); }
    void OnSelect(POSelectionManager*, PropertyOwner* o) override { Add("select", o); }
    void OnUnselect(POSelectionManager*, PropertyOwner* o) override { Add("unselect", o); }
    void OnSelectionCleared(POSelectionManager*) override { Add("cleared", nullptr); }
    void OnShutdown(POSelectionManager*) override { Add("shutdown", nullptr); }

    // Runs after each logged callback when set, so that a test can change the manager in the
    // middle of a notification.
    std::function<void()> during;

private:
    void Add(const char* what, PropertyOwner* o)
    {
        // The entry goes in before the hook runs, so anything the hook triggers is logged after
        // its cause. Entries read "S:select(A)", or "S:cleared" when there is no object.
        log_->push_back(tag_ + ":" + what + (o ? "(" + o->GetName().str() + ")" : ""));
        if (during)
            during();
    }
    std::string tag_;
    // Borrowed, not owned: the log has to outlive the last callback.
    Log* log_;
};

// Joins the names in list order without a separator, so with one-letter names "AB" means A first,
// then B.
std::string Names(const ChunkList<PropertyOwner*, 10>& list)
{
    std::string out;
    for (const PropertyOwner* o : list)
        out += o->GetName().str();
    return out;
}

// The manager is declared last and so destroyed first, while the owners, the log and the observer
// it points to still exist.
struct SelectionFixture
{
    explicit SelectionFixture(bool multiple) : manager(multiple)
    {
        manager.AddObject(&a, false);
        manager.AddObject(&b, false);
        manager.AddObject(&c, false);
        // Joins after the objects are in, which keeps their "added" events out of the log.
        manager.AddObserver(&observer);
    }
    // Runs before the members are destroyed, so the observer does not hear the manager's shutdown.
    ~SelectionFixture() { manager.RemoveObserver(&observer); }

    PropertyOwner a{"A"}, b{"B"}, c{"C"}, outsider{"X"};
    Log log;
    LoggingSelectionObserver observer{"S", &log};
    POSelectionManager manager;
};

TEST(SelectionManager, SelectFollowsTheRules)
{
    struct Case
    {
        const char* what;
        bool multiple;
        // Each letter is selected with add set to true, so a case without multiple selection can
        // name at most one.
        const char* before; // selected in this order first
        char object;
        bool add;
        bool result;
        const char* after;
        Log events;
    };
    // Replacing a selection is reported as one "cleared" and then the new "select", even when the
    // object was already among several selected ones. Asking for what already holds returns true
    // and logs nothing. An object that is not held returns false and leaves the selection as it
    // was.
    const Case cases[] = {
        {"first selection", true, "", 'A', false, true, "A", {"S:select(A)"}},
        {"replace", true, "A", 'B', false, true, "B", {"S:cleared", "S:select(B)"}},
        {"add", true, "A", 'B', true, true, "AB", {"S:select(B)"}},
        {"add what is selected changes nothing", true, "AB", 'A', true, true, "AB", {}},
        {"select the only selected changes nothing", true, "A", 'A', false, true, "A", {}},
        {"select one of several alone",
         true,
         "AB",
         'B',
         false,
         true,
         "B",
         {"S:cleared", "S:select(B)"}},
        {"add without multiple selection replaces",
         false,
         "A",
         'B',
         true,
         true,
         "B",
         {"S:cleared", "S:select(B)"}},
        {"add the selected one without multiple selection", false, "A", 'A', true, true, "A", {}},
        {"an object not held", true, "A", 'X', true, false, "A", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectionFixture f(c.multiple);
        auto object = [&](char n) -> PropertyOwner*
        {
            // A letter other than A, B or C gives the outsider, which the fixture never adds to
            // the manager.
            return n == 'A' ? &f.a : n == 'B' ? &f.b : n == 'C' ? &f.c : &f.outsider;
        };
        for (const char* p = c.before; *p; ++p)
            ASSERT_TRUE(f.manager.Select(object(*p), true));
        // Drops the events of the preparation, so that the log holds those of the tested call
        // alone.
        f.log.clear();
        EXPECT_EQ(f.manager.Select(object(c.object), c.add), c.result);
        EXPECT_EQ(Names(f.manager.GetSelection()), c.after);
        EXPECT_EQ(f.log, c.events);
    }
}

TEST(SelectionManager, UnselectAndClear)
{
    SelectionFixture f(true);
    f.manager.Select(&f.a, true);
    f.manager.Select(&f.b, true);
    EXPECT_TRUE(f.manager.Unselect(&f.a));
    // A is no longer selected, so this returns false and sends nothing, as does the null below.
    EXPECT_FALSE(f.manager.Unselect(&f.a));
    EXPECT_FALSE(f.manager.Unselect(nullptr));
    f.manager.ClearSelection();
    f.manager.ClearSelection(); // told even when already empty
    EXPECT_EQ(f.log,
              (Log{"S:select(A)", "S:select(B)", "S:unselect(A)", "S:cleared", "S:cleared"}));
}

TEST(SelectionManager, ObjectsComeWithTheirChildrenAndGoAlone)
{
    Log log;
    LoggingSelectionObserver observer("S", &log);
    POSelectionManager manager(true);
    manager.AddObserver(&observer);
    PropertyOwner root("R"), child("C"), grandchild("G");
    root.AddChild(&child);
    child.AddChild(&grandchild);

    // With true the whole subtree comes in, each parent before its children: R, C, G.
    manager.AddObject(&root, true);
    manager.AddObject(&child, true); // already held: nothing
    EXPECT_EQ(Names(manager.GetObjects()), "RCG");
    manager.Select(&child, false);
    // A selected object is unselected before it is reported as removed. Its child G stays held,
    // since removal does not go down the tree.
    EXPECT_TRUE(manager.RemoveObject(&child));
    EXPECT_FALSE(manager.RemoveObject(&child));
    EXPECT_EQ(Names(manager.GetObjects()), "RG");
    EXPECT_EQ(log, (Log{"S:added(R)", "S:added(C)", "S:added(G)", "S:select(C)", "S:unselect(C)",
                        "S:removed(C)"}));
    manager.RemoveObserver(&observer);
}

TEST(SelectionManager, RemoveAllGoesLastAddedFirst)
{
    SelectionFixture f(true);
    f.manager.Select(&f.b, false);
    // The selection is cleared once, up front, so no single "unselect" appears for B. The objects
    // then go in the order C, B, A.
    f.manager.RemoveAllObjects();
    EXPECT_TRUE(f.manager.GetObjects().IsEmpty());
    EXPECT_EQ(f.log,
              (Log{"S:select(B)", "S:cleared", "S:removed(C)", "S:removed(B)", "S:removed(A)"}));
}

TEST(SelectionManager, FollowsChildrenAddedToAndRemovedFromHeldOwners)
{
    POSelectionManager manager(true);
    PropertyOwner root("R"), child("C"), grandchild("G");
    child.AddChild(&grandchild);
    // False skips the children root has now, of which there are none. Children added later are
    // still followed, together with their own: C brings G along.
    manager.AddObject(&root, false);
    root.AddChild(&child);
    EXPECT_EQ(Names(manager.GetObjects()), "RCG");
    manager.Select(&child, false);
    // Leaving the tree also takes C out of the manager and out of the selection.
    EXPECT_TRUE(root.RemoveChild(&child));
    // The child goes; its own children stay held.
    EXPECT_EQ(Names(manager.GetObjects()), "RG");
    EXPECT_TRUE(manager.GetSelection().IsEmpty());
}

TEST(SelectionManager, AnOwnerThatGoesAwayLeavesEveryManager)
{
    Log log;
    LoggingSelectionObserver observer("S", &log);
    POSelectionManager first(true);
    POSelectionManager second(false);
    second.AddObserver(&observer);
    PropertyOwner kept("K");
    {
        // Lives in an inner scope so that its destructor runs while both managers still hold and
        // select it.
        PropertyOwner gone("G");
        for (POSelectionManager* m : {&first, &second})
        {
            m->AddObject(&kept, false);
            m->AddObject(&gone, false);
            m->Select(&gone, true);
        }
        log.clear();
    }
    EXPECT_EQ(Names(first.GetObjects()), "K");
    EXPECT_EQ(Names(second.GetObjects()), "K");
    EXPECT_TRUE(first.GetSelection().IsEmpty());
    // The destroyed owner is unselected by itself, without a "cleared", and then removed.
    EXPECT_EQ(log, (Log{"S:unselect(G)", "S:removed(G)"}));
    second.RemoveObserver(&observer);
}

TEST(SelectionManager, AManagerThatGoesAwayLeavesItsObjects)
{
    Log log;
    LoggingSelectionObserver observer("S", &log);
    PropertyOwner parent("P");
    PropertyOwner late("L");
    {
        POSelectionManager manager(true);
        manager.AddObserver(&observer);
        manager.AddObject(&parent, false);
        log.clear();
    }
    // The manager's destructor clears the selection even though nothing was selected, lets its
    // objects go, and sends the shutdown last.
    EXPECT_EQ(log, (Log{"S:cleared", "S:removed(P)", "S:shutdown"}));
    // The owner no longer knows the manager: adding a child reaches nobody.
    EXPECT_TRUE(parent.AddChild(&late));
}

TEST(SelectionManager, ObserversMayRemoveThemselvesWhileNotified)
{
    Log log;
    LoggingSelectionObserver first("1", &log);
    LoggingSelectionObserver second("2", &log);
    LoggingSelectionObserver third("3", &log);
    POSelectionManager manager(true);
    PropertyOwner a("A");
    manager.AddObject(&a, false);
    manager.AddObserver(&first);
    manager.AddObserver(&second);
    manager.AddObserver(&third);
    // Observers are told newest first: third, second, first. The second removes itself and the one
    // still to come, so "1" never appears, and the manager has to step past both entries without
    // touching them. The next notification reaches the third alone.
    second.during = [&]
    {
        manager.RemoveObserver(&second);
        manager.RemoveObserver(&first);
    };
    manager.Select(&a, false);
    manager.Unselect(&a);
    EXPECT_EQ(log, (Log{"3:select(A)", "2:select(A)", "3:unselect(A)"}));
    EXPECT_FALSE(manager.HasObserver(&second));
    manager.RemoveObserver(&third);
}

} // namespace
