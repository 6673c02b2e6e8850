/*
 * Exercises what happens between handing a property a new value and that value being stored.
 * SetValue first checks the property's own range, then asks the owner and its observers to
 * validate, then sends begin and finally change or cancel. One table drives the main test: a case
 * arranges vetoes on a new PipelineFixture, sets one property and compares the shared log with the
 * expected events. The remaining tests cover calls without an error record or owner, null values,
 * notifications sent by hand, flags and copying between owners.
 */
#include <gtest/gtest.h>

#include "tests/foundation/properties/property_test_support.h"

using namespace PLib;
using PropertyTest::Log;
using PropertyTest::LoggingObserver;
using PropertyTest::LoggingOwner;

namespace
{

// A property whose value cannot be stored.
class RefusingInt : public PropertyInt
{
public:
    using PropertyInt::PropertyInt;
    // Returning false without recording anything makes SetValue fail after the begin events have
    // gone out. In the table this is the one route to the cancel events and to a failure with an
    // empty message.
    bool SetData(const void*, PropertyError*) override { return false; }
};

struct PipelineFixture
{
    // Declared first so that it is destroyed last: the owner and both observers hold a pointer to
    // it, and entries may still be added while the owner is being destroyed.
    Log log;
    // Observers outlive the owner, which tells them when it goes.
    LoggingObserver a{"A", &log};
    LoggingObserver b{"B", &log};
    LoggingOwner owner{"E", &log};
    int32_t rate = 5;
    int32_t stuck = 5;

    // Registers A before B. The expected logs list B ahead of A, so this order is what makes B the
    // newest observer in the cases below.
    PipelineFixture()
    {
        owner.AddProperty(new PropertyInt("Rate", &rate, 0, 0, 100), "Emitter");
        owner.AddProperty(new RefusingInt("Stuck", &stuck, 0), "Emitter");
        owner.AddObserver(&a);
        owner.AddObserver(&b);
    }
};

struct PipelineCase
{
    const char* what;
    const char* property;
    // Returns the address of a static, so the pointer is still valid when SetValue reads it; void
    // lets one table mix int32_t and CString values.
    const void* (*value)();
    void (*setUp)(PipelineFixture&);
    bool result;
    // Empty text also means that error.failed must stay false, even where result is false, as in
    // the Stuck case.
    const char* message;
    Log events;
};

const void* Seven()
{
    static const int32_t v = 7;
    return &v;
}
const void* TooHigh()
{
    static const int32_t v = 101;
    return &v;
}
const void* NewName()
{
    static const CString v("Smoke");
    return &v;
}

const PipelineCase kPipelineCases[] = {
    {"accepted",
     "Rate",
     Seven,
     [](PipelineFixture&) {},
     true,
     "",
     {"owner:validate(Rate)", "B:validate(Rate)", "A:validate(Rate)", "owner:begin(Rate)",
      "B:begin(Rate)", "A:begin(Rate)", "owner:change(Rate)", "B:change(Rate)", "A:change(Rate)"}},
    {"name change tells observers OnNameChange",
     "Name",
     NewName,
     [](PipelineFixture&) {},
     true,
     "",
     {"owner:validate(Name)", "B:validate(Name)", "A:validate(Name)", "owner:begin(Name)",
      "B:begin(Name)", "A:begin(Name)", "owner:change(Name)", "B:name(Smoke)", "A:name(Smoke)"}},
    {"the property's own range refuses before anyone is asked",
     "Rate",
     TooHigh,
     [](PipelineFixture&) {},
     false,
     "Value '101' out of range (0, 100].",
     {}},
    {"owner veto with its own message",
     "Rate",
     Seven,
     [](PipelineFixture& f)
     {
         f.owner.veto = true;
         f.owner.vetoMessage = "Rate is locked.";
     },
     false,
     "Rate is locked.",
     {"owner:validate(Rate)"}},
    {"owner veto without a message",
     "Rate",
     Seven,
     [](PipelineFixture& f) { f.owner.veto = true; },
     false,
     "Property 'Rate' failed changed validation.",
     {"owner:validate(Rate)"}},
    {"newest observer vetoes silently: the older one is not asked",
     "Rate",
     Seven,
     [](PipelineFixture& f) { f.b.veto = true; },
     false,
     "Property 'Rate' failed changed validation.",
     {"owner:validate(Rate)", "B:validate(Rate)"}},
    {"oldest observer vetoes with a message",
     "Rate",
     Seven,
     [](PipelineFixture& f)
     {
         // A is asked last, so the log holds all three validate entries although the change is
         // refused.
         f.a.veto = true;
         f.a.vetoMessage = "No.";
     },
     false,
     "No.",
     {"owner:validate(Rate)", "B:validate(Rate)", "A:validate(Rate)"}},
    {"an observer that accepts but records a message still stops the change",
     "Rate",
     Seven,
     [](PipelineFixture& f) { f.b.vetoMessage = "Careful."; },
     false,
     "Careful.",
     {"owner:validate(Rate)", "B:validate(Rate)", "A:validate(Rate)"}},
    {"a value that cannot be stored ends in cancel-change",
     "Stuck",
     Seven,
     [](PipelineFixture&) {},
     false,
     "",
     {"owner:validate(Stuck)", "B:validate(Stuck)", "A:validate(Stuck)", "owner:begin(Stuck)",
      "B:begin(Stuck)", "A:begin(Stuck)", "owner:cancel(Stuck)", "B:cancel(Stuck)",
      "A:cancel(Stuck)"}},
};

TEST(PropertyPipeline, SetValueSendsExactlyTheseEvents)
{
    for (const PipelineCase& c : kPipelineCases)
    {
        SCOPED_TRACE(c.what);
        // A new fixture per case keeps the log, the vetoes and the stored values from leaking into
        // the next one.
        PipelineFixture f;
        c.setUp(f);
        Property* property = f.owner.FindProperty(c.property);
        ASSERT_NE(property, nullptr);

        PropertyError error;
        EXPECT_EQ(property->SetValue(c.value(), &error), c.result);
        EXPECT_EQ(f.log, c.events);
        // The flag follows the message and not the return value: for Stuck, SetValue returns false
        // while the record stays unfailed.
        EXPECT_EQ(error.failed, !std::string(c.message).empty());
        EXPECT_EQ(error.message.str(), c.message);
        if (error.failed)
        {
            EXPECT_EQ(error.property, property);
            EXPECT_EQ(error.owner, &f.owner);
        }
        // Only an accepted change touches the values.
        EXPECT_EQ(f.rate, c.result && std::string(c.property) == "Rate" ? 7 : 5);
        EXPECT_EQ(f.stuck, 5);
        EXPECT_EQ(f.owner.GetName().str(),
                  c.result && std::string(c.property) == "Name" ? "Smoke" : "E");
    }
}

TEST(PropertyPipeline, WorksWithoutAnErrorRecordAndWithoutAnOwner)
{
    PipelineFixture f;
    const int32_t seven = 7;
    const int32_t tooHigh = 101;
    Property* rate = f.owner.FindProperty("Rate");
    // A null error record is accepted on success and on refusal; the return value and the stored
    // number then tell the outcome.
    EXPECT_TRUE(rate->SetValue(&seven, nullptr));
    EXPECT_EQ(f.rate, 7);
    EXPECT_FALSE(rate->SetValue(&tooHigh, nullptr));
    EXPECT_EQ(f.rate, 7);

    // A property in no group validates and stores, and tells nobody.
    int32_t loose = 0;
    // Not passed to AddProperty, so there is no owner or observer to ask; its own range up to 10
    // still admits 7 and refuses 101.
    PropertyInt alone("Alone", &loose, 0, 0, 10);
    PropertyError error;
    EXPECT_TRUE(alone.SetValue(&seven, &error));
    EXPECT_EQ(loose, 7);
    EXPECT_FALSE(alone.SetValue(&tooHigh, &error));
    EXPECT_EQ(error.message.str(), "Value '101' out of range (0, 10].");
    EXPECT_EQ(error.owner, nullptr);
}

TEST(PropertyPipeline, ANullValueOrAStaleRecordIsHandled)
{
    PipelineFixture f;
    Property* rate = f.owner.FindProperty("Rate");
    PropertyError error;
    // Null is refused with the general message before any hook runs, hence the empty log.
    EXPECT_FALSE(rate->SetValue(nullptr, &error));
    EXPECT_EQ(error.message.str(), "Property 'Rate' failed changed validation.");
    EXPECT_TRUE(f.log.empty());

    // The same record, still holding that failure, does not veto the next change.
    const int32_t seven = 7;
    // A recorded message counts as a veto during validation, so SetValue has to clear the old
    // failure before it asks anyone.
    EXPECT_TRUE(rate->SetValue(&seven, &error));
    EXPECT_FALSE(error.failed);
    EXPECT_EQ(f.rate, 7);
}

TEST(PropertyPipeline, PiecewiseEditorsSendTheNotificationsThemselves)
{
    PipelineFixture f;
    const Property& rate = *f.owner.FindProperty("Rate");
    const int32_t seven = 7;
    // These calls only notify: no validate entry appears, and the last events still say E because
    // nothing was stored.
    f.owner.SendBeginChange(rate, &seven);
    f.owner.SendCancelChange(rate);
    f.owner.SendChange(*f.owner.GetNameProperty());
    EXPECT_EQ(f.log, (Log{"owner:begin(Rate)", "B:begin(Rate)", "A:begin(Rate)",
                          "owner:cancel(Rate)", "B:cancel(Rate)", "A:cancel(Rate)",
                          "owner:change(Name)", "B:name(E)", "A:name(E)"}));
}

TEST(PropertyPipeline, FlagsReplaceOrClearAndNotifyWithTheOldFlags)
{
    PipelineFixture f;
    Property* rate = f.owner.FindProperty("Rate");
    rate->SetFlags(0x6);
    EXPECT_EQ(rate->GetFlags(), 0x6u);
    rate->SetFlags(PropertyFlagHidden); // replaces, does not add
    EXPECT_EQ(rate->GetFlags(), PropertyFlagHidden);
    EXPECT_TRUE(rate->IsHidden());
    // The flags go from 1 to 9 here, and the next call takes 0x1 away, leaving 8. The log shows
    // the flags before each step: 0, 6, 1, 9.
    EXPECT_TRUE(f.owner.SetPropertyFlags("Rate", 0x9));
    EXPECT_TRUE(f.owner.ClearPropertyFlags("Rate", 0x1));
    EXPECT_EQ(rate->GetFlags(), 0x8u);
    EXPECT_FALSE(rate->IsHidden());
    EXPECT_FALSE(f.owner.SetPropertyFlags("Missing", 1));
    EXPECT_FALSE(f.owner.ClearPropertyFlags("Missing", 1));
    EXPECT_EQ(f.log,
              (Log{"owner:flags0(Rate)", "B:flags0(Rate)", "A:flags0(Rate)", "owner:flags6(Rate)",
                   "B:flags6(Rate)", "A:flags6(Rate)", "owner:flags1(Rate)", "B:flags1(Rate)",
                   "A:flags1(Rate)", "owner:flags9(Rate)", "B:flags9(Rate)", "A:flags9(Rate)"}));
}

TEST(PropertyPipeline, CopyValuesGoesThroughSetValueBySameNameAndTypeId)
{
    Log log;
    LoggingOwner target("Target", &log);
    int32_t rate = 1;
    float size = 1.0f;
    int32_t spread = 1;
    target.AddProperty(new PropertyInt("Rate", &rate, 0, 0, 100), "A");
    target.AddProperty(new PropertyFloat("Size", &size, 0), "A");
    target.AddProperty(new PropertyInt("Spread", &spread, 0, 0, 10), "A");

    PropertyOwner source("Source");
    int32_t sourceRate = 50;
    int32_t sourceSize = 9;    // same name, another type id: not copied
    int32_t sourceSpread = 20; // refused by the target's range
    // The group differs too, Elsewhere here and A in the target, and Rate is still copied: the
    // group plays no part in the match.
    source.AddProperty(new PropertyInt("Rate", &sourceRate, 0), "Elsewhere");
    source.AddProperty(new PropertyInt("Size", &sourceSize, 0), "B");
    source.AddProperty(new PropertyInt("Spread", &sourceSpread, 0), "B");

    // Only Rate gets through, from 1 to 50. Spread's 20 fails the target's own range before the
    // owner is asked, so it leaves no validate entry.
    target.CopyValues(source, false);
    EXPECT_EQ(rate, 50);
    EXPECT_EQ(size, 1.0f);
    EXPECT_EQ(spread, 1);
    EXPECT_EQ(target.GetName().str(), "Target");
    EXPECT_EQ(log, (Log{"owner:validate(Rate)", "owner:begin(Rate)", "owner:change(Rate)"}));

    target.CopyValues(source, true);
    EXPECT_EQ(target.GetName().str(), "Source");
}

} // namespace
