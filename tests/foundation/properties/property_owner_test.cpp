/*
 * Checks property owners: the named groups that hold their properties, the observers they notify,
 * and the tree of parents and children. Logging observers write each callback into a shared list,
 * which the tests compare whole, so both missing and extra notifications fail. Much of the file
 * concerns changes made at awkward moments: observers removed during a notification, children
 * moved between parents, and owners destroyed while still linked. Observers are usually removed by
 * hand before the owner goes, as an owner reports its own destruction to those still attached.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/foundation/properties/property_test_support.h"

using namespace PLib;
using PropertyTest::Log;
using PropertyTest::LoggingObserver;

namespace
{

// Keeps the order of the owner's list, because the tests check where a group appears and not just
// that it exists.
std::vector<std::string> GroupNames(const PropertyOwner& owner)
{
    std::vector<std::string> names;
    for (const PropertyGroup* g : owner.GetGroups())
        names.push_back(g->GetName().str());
    return names;
}

std::vector<std::string> ChildNames(const PropertyOwner& owner)
{
    std::vector<std::string> names;
    for (const PropertyOwner* c : owner.GetChildren())
        names.push_back(c->GetName().str());
    return names;
}

TEST(PropertyOwnerGroups, AreMadeOnDemandAndGoWhenEmpty)
{
    Log log;
    LoggingObserver observer("O", &log);
    PropertyOwner owner("E");
    owner.AddObserver(&observer);
    // A new owner already has this group, since its Name property lives there.
    EXPECT_EQ(GroupNames(owner), (std::vector<std::string>{"(misc)"}));
    ASSERT_NE(owner.GetNameProperty(), nullptr);
    EXPECT_EQ(owner.GetNameProperty()->GetName().str(), "Name");
    EXPECT_EQ(owner.GetNameProperty()->GetOwner(), &owner);

    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    Property* pa = new PropertyInt("A", &a, 0);
    Property* pb = new PropertyInt("B", &b, 0);
    Property* pc = new PropertyInt("C", &c, 0);
    EXPECT_TRUE(owner.AddProperty(pa, "First"));
    EXPECT_TRUE(owner.AddProperty(pb, "Second"));
    // Without a group name the property goes into "(misc)".
    EXPECT_TRUE(owner.AddProperty(pc));
    EXPECT_EQ(GroupNames(owner), (std::vector<std::string>{"(misc)", "First", "Second"}));
    EXPECT_EQ(pc->GetGroup(), owner.FindGroup("(misc)"));
    EXPECT_EQ(owner.FindProperty("B"), pb);
    EXPECT_EQ(owner.FindProperty("B", "Second"), pb);
    // Naming a group limits the search to it, so a property that sits in another group is not
    // found.
    EXPECT_EQ(owner.FindProperty("B", "First"), nullptr);
    EXPECT_EQ(owner.FindProperty("b"), nullptr); // case-sensitive

    // A property in a group cannot be added again, and no group is left behind.
    EXPECT_FALSE(owner.AddProperty(pa, "Third"));
    EXPECT_FALSE(owner.AddProperty(nullptr, "Third"));
    EXPECT_EQ(owner.FindGroup("Third"), nullptr);

    // A named group that does not hold the property removes nothing.
    const CString second("Second");
    EXPECT_FALSE(owner.RemoveProperty(pa, &second));
    EXPECT_EQ(pa->GetGroup(), owner.FindGroup("First"));

    // Removal hands the property back instead of destroying it, so pa can be examined and added
    // again.
    EXPECT_TRUE(owner.RemoveProperty(pa));
    EXPECT_EQ(pa->GetGroup(), nullptr);
    // "First" went with its last property, while "(misc)" still holds Name and C.
    EXPECT_EQ(GroupNames(owner), (std::vector<std::string>{"(misc)", "Second"}));
    EXPECT_FALSE(owner.RemoveProperty(pa));

    // The group comes back at the end.
    EXPECT_TRUE(owner.AddProperty(pa, "First"));
    EXPECT_EQ(GroupNames(owner), (std::vector<std::string>{"(misc)", "Second", "First"}));

    EXPECT_TRUE(owner.RemoveProperty(pb, &second));
    // Once removed, pb belongs to no owner, so the test has to delete it itself.
    delete pb;
    EXPECT_EQ(GroupNames(owner), (std::vector<std::string>{"(misc)", "First"}));
    // The refused additions and removals above leave no entry here.
    EXPECT_EQ(log, (Log{"O:added(A)", "O:added(B)", "O:added(C)", "O:removed(A)", "O:added(A)",
                        "O:removed(B)"}));
    owner.RemoveObserver(&observer);
}

TEST(PropertyOwnerObservers, AreToldNewestFirstAndHeldOnce)
{
    Log log;
    LoggingObserver a("A", &log);
    LoggingObserver b("B", &log);
    PropertyOwner owner("E");
    EXPECT_TRUE(owner.AddObserver(&a));
    EXPECT_TRUE(owner.AddObserver(&b));
    // A second registration is refused and does not move A in the order, as the log below still
    // shows B first.
    EXPECT_FALSE(owner.AddObserver(&a));
    EXPECT_FALSE(owner.AddObserver(nullptr));
    const CString name("F");
    owner.GetNameProperty()->SetValue(&name, nullptr);
    // One change runs in rounds: both observers validate, then both are told it begins, and then
    // both get the result. The Name property reports its result as "name", not as "change".
    EXPECT_EQ(log, (Log{"B:validate(Name)", "A:validate(Name)", "B:begin(Name)", "A:begin(Name)",
                        "B:name(F)", "A:name(F)"}));
    EXPECT_TRUE(owner.RemoveObserver(&a));
    EXPECT_FALSE(owner.RemoveObserver(&a));
    EXPECT_TRUE(owner.RemoveObserver(&b));
}

// Observers that change the list while they are notified.
TEST(PropertyOwnerObservers, MayRemoveThemselvesOrOthersWhileNotified)
{
    struct Case
    {
        const char* what;
        // Added in this order: A, B, C, D; told D, C, B, A.
        void (*during)(PropertyOwner&, std::vector<LoggingObserver*>&);
        // Its letter picks the observer that carries out the change while being notified.
        const char* actor;
        // Expected during the notification in which the list changes; the next field is for the
        // following one, once the list has settled.
        Log first;
        Log second;
    };
    // The indices follow the order of adding, so obs[0] is A and obs[3] is D. C is told second,
    // which makes obs[1], B, the next in line and obs[3], D, the one already told.
    const Case cases[] = {
        {"removing itself",
         [](PropertyOwner& o, std::vector<LoggingObserver*>& obs) { o.RemoveObserver(obs[2]); },
         "C",
         {"D:change(X)", "C:change(X)", "B:change(X)", "A:change(X)"},
         {"D:change(X)", "B:change(X)", "A:change(X)"}},
        {"removing the one it would be followed by",
         [](PropertyOwner& o, std::vector<LoggingObserver*>& obs) { o.RemoveObserver(obs[1]); },
         "C",
         {"D:change(X)", "C:change(X)", "A:change(X)"},
         {"D:change(X)", "C:change(X)", "A:change(X)"}},
        {"removing one already told",
         [](PropertyOwner& o, std::vector<LoggingObserver*>& obs) { o.RemoveObserver(obs[3]); },
         "C",
         {"D:change(X)", "C:change(X)", "B:change(X)", "A:change(X)"},
         {"C:change(X)", "B:change(X)", "A:change(X)"}},
        {"removing everyone, itself included",
         [](PropertyOwner& o, std::vector<LoggingObserver*>& obs)
         {
             // D is told first and empties the list, so the notification has to end there although
             // three observers were still waiting.
             for (LoggingObserver* x : obs)
                 o.RemoveObserver(x);
         },
         "D",
         {"D:change(X)"},
         {}},
        {"removing and re-adding another: it joins as the newest, told next time",
         [](PropertyOwner& o, std::vector<LoggingObserver*>& obs)
         {
             // A is taken from the far end, which has not been reached, and put back at the newest
             // end, which has been passed. It therefore misses this notification and comes first
             // in the next.
             if (o.RemoveObserver(obs[0]))
                 o.AddObserver(obs[0]);
         },
         "C",
         {"D:change(X)", "C:change(X)", "B:change(X)"},
         {"A:change(X)", "D:change(X)", "C:change(X)", "B:change(X)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log log;
        LoggingObserver a("A", &log), b("B", &log), cc("C", &log), d("D", &log);
        std::vector<LoggingObserver*> all = {&a, &b, &cc, &d};
        PropertyOwner owner("E");
        int32_t x = 0;
        owner.AddProperty(new PropertyInt("X", &x, 0));
        for (LoggingObserver* o : all)
            owner.AddObserver(o);
        // 'C' - 'A' = 2, the position of cc in the list.
        LoggingObserver* actor = all[static_cast<size_t>(c.actor[0] - 'A')];
        // Limits the change to the first callback, so that the second notification shows its
        // lasting effect and not a repetition.
        bool once = false;
        actor->during = [&]
        {
            if (!once)
            {
                once = true;
                c.during(owner, all);
            }
        };
        // Sends the change notification directly, without the validate and begin rounds that
        // SetValue goes through.
        owner.SendChange(*owner.FindProperty("X"));
        EXPECT_EQ(log, c.first);
        log.clear();
        owner.SendChange(*owner.FindProperty("X"));
        EXPECT_EQ(log, c.second);
        // Some are already gone by now; for those RemoveObserver just returns false.
        for (LoggingObserver* o : all)
            owner.RemoveObserver(o);
    }
}

TEST(PropertyOwnerObservers, NestedNotificationsKeepTheListIntact)
{
    // An observer that changes another property while told of a change, and
    // removes itself in the nested notification.
    Log log;
    LoggingObserver a("A", &log);
    LoggingObserver b("B", &log);
    PropertyOwner owner("E");
    int32_t x = 0;
    int32_t y = 0;
    owner.AddProperty(new PropertyInt("X", &x, 0));
    owner.AddProperty(new PropertyInt("Y", &y, 0));
    owner.AddObserver(&a);
    owner.AddObserver(&b);
    int depth = 0;
    b.during = [&]
    {
        // The first call comes from validating X and sets Y, which starts a second notification
        // inside the first. The second call comes from validating Y and removes B, while both
        // notifications are still standing at B's entry.
        if (depth++ == 0)
        {
            const int32_t one = 1;
            owner.FindProperty("Y")->SetValue(&one, nullptr);
        }
        else
        {
            owner.RemoveObserver(&b);
        }
    };
    const int32_t two = 2;
    EXPECT_TRUE(owner.FindProperty("X")->SetValue(&two, nullptr));
    // B appears just twice, as it is gone before Y's begin round. Y is then finished completely
    // with A, after which the outer validation of X carries on with A and completes too.
    EXPECT_EQ(log, (Log{"B:validate(X)", "B:validate(Y)", "A:validate(Y)", "A:begin(Y)",
                        "A:change(Y)", "A:validate(X)", "A:begin(X)", "A:change(X)"}));
    EXPECT_FALSE(owner.HasObserver(&b));
    EXPECT_TRUE(owner.HasObserver(&a));
    owner.RemoveObserver(&a);
}

TEST(PropertyOwnerTree, ChildrenAreAddedAndRemovedWithNotifications)
{
    Log log;
    LoggingObserver observer("O", &log);
    PropertyOwner root("Root");
    PropertyOwner a("A");
    PropertyOwner b("B");
    root.AddObserver(&observer);
    EXPECT_TRUE(root.AddChild(&a));
    EXPECT_TRUE(root.AddChild(&b));
    // Returns true, unlike adding an observer twice, because the requested state already holds. No
    // second entry is logged and the order stays A, B.
    EXPECT_TRUE(root.AddChild(&a)); // already a child: nothing happens
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a.GetParent(), &root);
    EXPECT_EQ(root.FindChild("B"), &b);
    EXPECT_EQ(root.FindChild("b"), nullptr);

    EXPECT_FALSE(a.RemoveChild(&b)); // not its child
    EXPECT_TRUE(root.RemoveChild(&a));
    EXPECT_FALSE(root.RemoveChild(&a));
    EXPECT_EQ(a.GetParent(), nullptr);
    // Entries name the parent first and then the child. The failed removals leave nothing here.
    EXPECT_EQ(log, (Log{"O:childAdded(Root<A)", "O:childAdded(Root<B)", "O:childRemoved(Root<A)"}));
    root.RemoveObserver(&observer);
}

TEST(PropertyOwnerTree, ReparentingLeavesTheOldParentFirst)
{
    Log log;
    LoggingObserver observer("O", &log);
    PropertyOwner p1("P1");
    PropertyOwner p2("P2");
    PropertyOwner child("C");
    // One observer on both parents puts the events of both into a single log, which shows their
    // order.
    p1.AddObserver(&observer);
    p2.AddObserver(&observer);
    p1.AddChild(&child);
    // The child is taken from P1, with its notification, before P2 receives it, so it never has
    // two parents.
    EXPECT_TRUE(p2.AddChild(&child));
    EXPECT_EQ(child.GetParent(), &p2);
    EXPECT_TRUE(p1.GetChildren().IsEmpty());
    EXPECT_EQ(ChildNames(p2), (std::vector<std::string>{"C"}));
    EXPECT_EQ(log, (Log{"O:childAdded(P1<C)", "O:childRemoved(P1<C)", "O:childAdded(P2<C)"}));
    p1.RemoveObserver(&observer);
    p2.RemoveObserver(&observer);
}

TEST(PropertyOwnerTree, AnOwnerCannotBecomeItsOwnAncestor)
{
    PropertyOwner a("A");
    PropertyOwner b("B");
    PropertyOwner c("C");
    // Builds the chain A, B, C. Adding A or B below C would close a loop, and adding A to itself
    // would be the shortest one.
    a.AddChild(&b);
    b.AddChild(&c);
    EXPECT_FALSE(a.AddChild(&a));
    EXPECT_FALSE(c.AddChild(&a));
    EXPECT_FALSE(c.AddChild(&b));
    EXPECT_FALSE(a.AddChild(nullptr));
    EXPECT_EQ(a.GetParent(), nullptr);
    // B still has its parent, so the refusal comes before the step that would detach it from A.
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_TRUE(c.GetChildren().IsEmpty());

    // Observers still reach the whole tree, and end.
    Log log;
    LoggingObserver observer("O", &log);
    // Registers the observer on A and on the owners below it, down to C two levels deeper; the
    // matching call takes it off along the same way.
    a.AddTreeObserver(&observer);
    EXPECT_TRUE(a.HasObserver(&observer));
    EXPECT_TRUE(c.HasObserver(&observer));
    a.RemoveTreeObserver(&observer);
    EXPECT_FALSE(b.HasObserver(&observer));
    EXPECT_FALSE(c.HasObserver(&observer));
}

TEST(PropertyOwnerTree, DestroyingAnOwnerLetsGoOfParentAndChildren)
{
    Log log;
    LoggingObserver observer("O", &log);
    PropertyOwner parent("P");
    PropertyOwner child1("C1");
    PropertyOwner child2("C2");
    parent.AddObserver(&observer);
    {
        // Ends before its parent, its children and the observer, so its destructor has links to
        // undo in both directions.
        PropertyOwner middle("M");
        parent.AddChild(&middle);
        middle.AddChild(&child1);
        middle.AddChild(&child2);
        middle.AddObserver(&observer);
        log.clear();
    }
    // The owner first tells its own observers that it is shutting down and then leaves its parent,
    // which reports the removal. Letting go of C1 and C2 adds no entries, though the observer was
    // attached to M.
    EXPECT_EQ(log, (Log{"O:shutdown(M)", "O:childRemoved(P<M)"}));
    EXPECT_TRUE(parent.GetChildren().IsEmpty());
    EXPECT_EQ(child1.GetParent(), nullptr);
    EXPECT_EQ(child2.GetParent(), nullptr);
    // The children can be used and given a new parent.
    EXPECT_TRUE(parent.AddChild(&child1));
    parent.RemoveObserver(&observer);
}

} // namespace
