/*
 * Exercises recovery from the file format up to the user's prompt: escaping and header parsing on
 * plain strings, the store's files and locks, the document's autosave and start-up offer, and the
 * schedule's arithmetic. The fixtures build on each other. RecoveryTest adds a state folder under
 * DocTest's folder and can plant files of sessions that are gone; DocumentRecoveryTest puts a
 * store and a DocumentRecovery over the fixture's document. The autosave tests pass the time in as
 * millisecond ticks, so none of them has to wait.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "editor/document_recovery.h"
#include "editor/recovery_file.h"
#include "editor/recovery_store.h"
#include "persistence/document/abc_load.h"
#include "render/camera.h"
#include "runtime/effects/flarion_system.h"
#include "tests/editor/editor_fixture.h"

namespace
{

namespace fs = std::filesystem;
using EditorTest::DocTest;

// Binary mode keeps the bytes as given. The stream closes on return, so the file is complete when
// the caller goes on.
void Write(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Sets an environment variable for the test's length.
class ScopedEnv
{
public:
    // The old value is copied before the change, because setenv may invalidate the pointer that
    // getenv returned. A null value removes the variable. The name is kept as a pointer, so it
    // must outlive the object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // had_ tells a variable that was set but empty from one that was not set at all, which
        // old_ alone could not.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(RecoveryFileTest, EscapesWhatABlockStringCannotHoldAndReadsItBack)
{
    const std::string awkward = "a \"quoted\" 100% name\nwith\ttab and \x7f end";
    const std::string escaped = RecoveryFile::Escape(awkward);
    // The percent sign has to be escaped as well, or a name that really contains "%22" would come
    // back as a quote.
    EXPECT_EQ(escaped, "a %22quoted%22 100%25 name%0Awith%09tab and %7F end");
    EXPECT_EQ(RecoveryFile::Unescape(escaped), awkward);
    // UTF-8 passes as it is; a stray percent sign stays.
    EXPECT_EQ(RecoveryFile::Escape("Dampf-Übung"), "Dampf-Übung");
    // None of these percent signs is followed by two hex digits: "%-", "%zz", and "%4" at the very
    // end. Each is therefore kept as text.
    EXPECT_EQ(RecoveryFile::Unescape("50%-%zz%4"), "50%-%zz%4");
}

TEST(RecoveryFileTest, HeaderRoundTripsAndMustComeFirst)
{
    // The quotes in both strings make the round trip go through the escaping too.
    const RecoveryHeader header{"/tmp/odd \"name\".flarion", "odd \"name\".flarion", 1767225600};
    const std::string text = RecoveryFile::WriteHeader(header) + "FlarionDoc\n{\n}\n";
    RecoveryHeader read;
    ASSERT_TRUE(RecoveryFile::ReadHeader(text, read));
    EXPECT_EQ(read.documentPath, header.documentPath);
    EXPECT_EQ(read.title, header.title);
    EXPECT_EQ(read.savedAt, header.savedAt);

    // A document without the block, a block further down, a missing time.
    EXPECT_FALSE(RecoveryFile::ReadHeader("FlarionDoc\n{\n}\n", read));
    // The same valid header is refused here just because the document precedes it.
    EXPECT_FALSE(RecoveryFile::ReadHeader("FlarionDoc\n{\n}\n" + RecoveryFile::WriteHeader(header), read));
    EXPECT_FALSE(RecoveryFile::ReadHeader("FlarionsRecovery\n{\n  version 1\n}\n", read));
    // The time must be a number to its last character; "12x" is not read as 12.
    EXPECT_FALSE(RecoveryFile::ReadHeader("FlarionsRecovery\n{\n  version 1\n  saved \"12x\"\n}\n", read));
    // Without a title the file's name, or the new document's, stands in.
    ASSERT_TRUE(RecoveryFile::ReadHeader(
        "FlarionsRecovery\n{\n  version 1\n  document \"/a/b.flarion\"\n  saved \"5\"\n}\n", read));
    EXPECT_EQ(read.title, "b.flarion");
    ASSERT_TRUE(RecoveryFile::ReadHeader("FlarionsRecovery\n{\n  version 1\n  saved \"5\"\n}\n", read));
    EXPECT_EQ(read.title, "Flarion");
    // The same struct was filled with "/a/b.flarion" just before, so the empty path also shows
    // that reading a header clears what it does not find.
    EXPECT_EQ(read.documentPath, "");
}

TEST(RecoveryStoreTest, TheStateFolderFollowsTheUsersSettings)
{
    {
        ScopedEnv state("XDG_STATE_HOME", "/srv/state");
        EXPECT_EQ(RecoveryStore::DefaultFolder(), "/srv/state/Flarions");
    }
    // The fallback path is built from HOME, so it is pinned to get a known result. It stays in
    // force for both cases below.
    ScopedEnv home("HOME", "/home/ann");
    {
        // A relative setting is ignored, as the convention asks.
        ScopedEnv state("XDG_STATE_HOME", "relative/state");
        EXPECT_EQ(RecoveryStore::DefaultFolder(), "/home/ann/.local/state/Flarions");
    }
    // Null unsets the variable, which must lead to the same fallback as the relative path did.
    ScopedEnv state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(RecoveryStore::DefaultFolder(), "/home/ann/.local/state/Flarions");
}

class RecoveryTest : public DocTest
{
protected:
    fs::path StateFolder() const { return folder_ / "state" / "Flarions"; }
    // A recovery file as a session that is gone leaves it.
    fs::path Leave(const std::string& session, const std::string& text)
    {
        // The folder may not exist yet, as a test can plant files before any store is opened. No
        // lock file is written beside the recovery file, so nobody holds the session.
        fs::create_directories(StateFolder());
        const fs::path path = StateFolder() / (session + ".recovery");
        Write(path, text);
        return path;
    }
    std::string LeftoverText(const RecoveryHeader& header)
    {
        // Header first, then the document as saving writes it: the same layout that the store's
        // own Save produces.
        return RecoveryFile::WriteHeader(header) + SavedText();
    }
};

TEST_F(RecoveryTest, SavesTheSceneAtomicallyBesideItsLockAndCleansUpOnClose)
{
    AddEffect();
    SetProperty(EffectAt(0), "Size", 7.5f);
    RecoveryStore store(StateFolder().c_str());
    ASSERT_TRUE(store.Open()) << store.GetError().str();
    // The folder must be open to its owner alone, since it holds copies of the user's documents.
    // The mask leaves just the read, write and execute bits to compare, which gives 0700.
    EXPECT_EQ(fs::status(StateFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    const fs::path lock = StateFolder() / (store.GetSession().str() + ".lock");
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_FALSE(store.HasRecoveryFile());

    ASSERT_TRUE(store.Save(doc_->GetSystem(), nullptr, "/work/steam.flarion", "steam.flarion", 42))
        << store.GetError().str();
    // Reads the file back from disk, so the checks below cover what was really written and not the
    // store's memory.
    const std::string text = Read(store.GetRecoveryFile().str());
    RecoveryHeader header;
    ASSERT_TRUE(RecoveryFile::ReadHeader(text, header));
    EXPECT_EQ(header.documentPath, "/work/steam.flarion");
    EXPECT_EQ(header.savedAt, 42);
    // The rest is the document as saving it writes it (no camera given).
    EXPECT_NE(text.find("FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n"), std::string::npos);
    EXPECT_NE(text.find("float 7.500000"), std::string::npos);
    // The whole file also opens as a document.
    Flarion::FlarionSystem opened("Flarion");
    Flarion::ABCLoad load;
    // The loader must accept the recovery block in front of the document. The effects it makes
    // through the factory are deleted by this test.
    EXPECT_TRUE(load.Load(store.GetRecoveryFile(), &opened, &facade_->GetFlarionFactory(), nullptr));
    EXPECT_EQ(opened.GetFlarions().GetCount(), 1);
    for (Flarion::FlarionFx* fx : opened.GetFlarions())
        delete fx;
    // Nothing was left beside the file by the replacement.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(StateFolder()))
        files += entry.is_regular_file() ? 1 : 0;
    // The two are the recovery file and the lock. A temporary file left by the save would make
    // three.
    EXPECT_EQ(files, 2);

    store.Close();
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_TRUE(fs::is_empty(StateFolder()));
}

TEST_F(RecoveryTest, OffersOnlyFilesOfSessionsThatAreGone)
{
    // This session's file has the earliest time, 10, so it would head the list if a live session
    // were offered.
    RecoveryStore running(StateFolder().c_str());
    ASSERT_TRUE(running.Open());
    ASSERT_TRUE(running.Save(doc_->GetSystem(), nullptr, "", "Flarion", 10));
    // By session name the late file would come first; expecting the early one at index 0 shows
    // that the list is ordered by saved time.
    Leave("4242-0", LeftoverText({"/a/late.flarion", "late.flarion", 300}));
    Leave("4243-0", LeftoverText({"/a/early.flarion", "early.flarion", 200}));

    RecoveryStore starting(StateFolder().c_str());
    ASSERT_TRUE(starting.Open());
    std::vector<RecoveryStore::Leftover> leftovers = starting.FindLeftovers();
    ASSERT_EQ(leftovers.size(), 2u);
    EXPECT_EQ(leftovers[0].header.title, "early.flarion");
    EXPECT_EQ(leftovers[1].header.title, "late.flarion");
    // Held by this store, a third editor starting now finds none of them.
    RecoveryStore third(StateFolder().c_str());
    ASSERT_TRUE(third.Open());
    EXPECT_TRUE(third.FindLeftovers().empty());

    // Discard deletes the file, while Release just gives up the claim on it. The entries in the
    // vector stay readable, so their paths can still be checked.
    starting.Discard(leftovers[0]);
    starting.Release(leftovers[1]);
    EXPECT_FALSE(fs::exists(leftovers[0].file.str()));
    EXPECT_TRUE(fs::exists(leftovers[1].file.str()));
    // Released, it is offered again; the discarded one is gone for good.
    leftovers = third.FindLeftovers();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].header.title, "late.flarion");
}

TEST_F(RecoveryTest, DamagedFilesAreSetAsideAndNeverOfferedAgain)
{
    // Without the header block the file still counts as a leftover, but is flagged as damaged so
    // that it can be set aside.
    const fs::path damaged = Leave("77-0", "FlarionDoc\n{\n}\n");
    RecoveryStore store(StateFolder().c_str());
    ASSERT_TRUE(store.Open());
    std::vector<RecoveryStore::Leftover> leftovers = store.FindLeftovers();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_TRUE(leftovers[0].damaged);
    // The file is renamed from ".recovery" to ".damaged" with its content intact. Under the new
    // name the search no longer finds it.
    const CString aside = store.SetAside(leftovers[0]);
    EXPECT_EQ(aside, (StateFolder() / "77-0.damaged").c_str());
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_EQ(Read(aside.str()), "FlarionDoc\n{\n}\n");
    EXPECT_TRUE(store.FindLeftovers().empty());
}

TEST_F(RecoveryTest, AFailedSaveKeepsThePreviousRecoveryFile)
{
    RecoveryStore store(StateFolder().c_str());
    ASSERT_TRUE(store.Open());
    ASSERT_TRUE(store.Save(doc_->GetSystem(), nullptr, "", "Flarion", 1));
    const std::string before = Read(store.GetRecoveryFile().str());
    // Without the facade there are no property writers.
    flarxAPI = nullptr;
    EXPECT_FALSE(store.Save(doc_->GetSystem(), nullptr, "", "Flarion", 2));
    // Put back before the checks, so that the global is valid again for the teardown whatever they
    // find.
    flarxAPI = facade_.get();
    EXPECT_FALSE(store.GetError().IsEmpty());
    // The failed save carried the time 2 and this one 1, so even a rewritten header alone would
    // show as a difference.
    EXPECT_EQ(Read(store.GetRecoveryFile().str()), before);
}

// The document's side: autosave while modified, the offer at start-up.
class DocumentRecoveryTest : public RecoveryTest
{
protected:
    void SetUp() override
    {
        RecoveryTest::SetUp();
        // The recovery object is built on references to the store and the document, so both must
        // exist first. TearDown goes the opposite way and drops it before either of them.
        store_ = std::make_unique<RecoveryStore>(StateFolder().c_str());
        recovery_ = std::make_unique<DocumentRecovery>(*store_, *doc_);
        recovery_->SetStatusCallback([this](const CString& text) { statuses_.push_back(text); });
    }
    void TearDown() override
    {
        recovery_.reset();
        store_.reset();
        RecoveryTest::TearDown();
    }

    // Ticks are in milliseconds.
    static constexpr uint32_t kMinute = 60 * 1000;
    std::unique_ptr<RecoveryStore> store_;
    std::unique_ptr<DocumentRecovery> recovery_;
    // Collects what the recovery reports through its status callback; an autosave that works must
    // leave it empty.
    std::vector<CString> statuses_;
};

TEST_F(DocumentRecoveryTest, AutosavesEveryIntervalWhileModifiedWithoutTouchingTheDocument)
{
    const fs::path own = folder_ / "own.flarion";
    // The document has no path yet, so the save asks for one and gets this queued answer.
    prompts_.QueuePath(own);
    ASSERT_TRUE(doc_->DoSave(nullptr));
    const std::string ownText = Read(own);

    recovery_->Tick(0);
    AddEffect();
    ASSERT_TRUE(doc_->IsModified());
    // The first tick that sees the document modified starts the count. With the default of two
    // minutes the save is due at 1000 + 120000 = 121000, and the tick one millisecond earlier must
    // not write.
    recovery_->Tick(1000);
    recovery_->Tick(1000 + 2 * kMinute - 1);
    EXPECT_FALSE(store_->HasRecoveryFile());
    recovery_->Tick(1000 + 2 * kMinute);
    ASSERT_TRUE(store_->HasRecoveryFile());
    RecoveryHeader header;
    ASSERT_TRUE(RecoveryFile::ReadHeader(Read(store_->GetRecoveryFile().str()), header));
    EXPECT_EQ(header.documentPath, own.c_str());
    EXPECT_EQ(header.title, "own.flarion");
    // The document's file, path and flag are as they were.
    EXPECT_EQ(Read(own), ownText);
    EXPECT_EQ(doc_->GetPathName(), own.c_str());
    EXPECT_TRUE(doc_->IsModified());

    // Saved, the document has nothing to recover.
    ASSERT_TRUE(doc_->OnFileSave());
    // The removal happens on a tick: this one finds the document unmodified and drops the file,
    // although no save is due.
    recovery_->Tick(1000 + 3 * kMinute);
    EXPECT_FALSE(store_->HasRecoveryFile());

    // Off: nothing is written however long the document stays modified.
    recovery_->GetSchedule().SetIntervalMinutes(0);
    AddEffect();
    recovery_->Tick(10 * kMinute);
    recovery_->Tick(100 * kMinute);
    EXPECT_FALSE(store_->HasRecoveryFile());
    EXPECT_TRUE(statuses_.empty());
}

TEST_F(DocumentRecoveryTest, RestoresALeftoverAsAModifiedDocumentWithItsPathAndCamera)
{
    AddEffect();
    SetProperty(EffectAt(0), "Size", 3.25f);
    // Camera and zoom are set before the text is taken, so that they are part of what is restored.
    facade_->GetCamera().SetPosition(Vector3(4.0f, 5.0f, 6.0f));
    zoom_.zoom = 7.0f;
    const std::string saved = SavedText();
    // The saved time 0 is the one the prompt's text is compared with below, through the same
    // FormatTime.
    const fs::path left = Leave("9-0", RecoveryFile::WriteHeader({"/gone/steam.flarion", "steam.flarion", 0}) + saved);
    ASSERT_TRUE(doc_->OnNewDocument());
    ASSERT_EQ(EffectCount(), 0);

    messages_.QueueAnswer(Platform::AnswerYes);
    EXPECT_TRUE(recovery_->OfferLeftovers(0));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Recover Document");
    EXPECT_NE(messages_.Messages()[0].text.Find("'steam.flarion', saved " +
                                                  DocumentRecovery::FormatTime(0).str()),
              -1)
        << messages_.Messages()[0].text.str();
    EXPECT_EQ(doc_->GetPathName(), "/gone/steam.flarion");
    EXPECT_EQ(doc_->GetTitle(), "steam.flarion");
    EXPECT_TRUE(doc_->IsModified());
    ASSERT_EQ(EffectCount(), 1);
    EXPECT_EQ(SavedText(), saved);
    EXPECT_FLOAT_EQ(facade_->GetCamera().GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(zoom_.zoom, 7.0f);
    // The old file is gone, and the restored work is in this session's.
    EXPECT_FALSE(fs::exists(left));
    // The work has to be in the new file at once: the old one is deleted, so a crash before the
    // next autosave would otherwise lose it.
    EXPECT_TRUE(store_->HasRecoveryFile());
}

TEST_F(DocumentRecoveryTest, NoDiscardsCancelKeepsAndDamagedFilesAreReported)
{
    // The saved times 1, 2 and 3 fix the order of the prompts, and so which queued answer goes to
    // which file.
    const fs::path discarded = Leave("1-0", LeftoverText({"", "Flarion", 1}));
    const fs::path kept = Leave("2-0", LeftoverText({"", "Flarion", 2}));
    // The header is valid but the document after it is cut short, so the damage shows only when
    // the user's Yes makes it load.
    const fs::path damaged = Leave("3-0", "FlarionsRecovery\n{\n  version 1\n  saved \"3\"\n}\nFlarion");
    messages_.QueueAnswer(Platform::AnswerNo);
    messages_.QueueAnswer(Platform::AnswerCancel);
    messages_.QueueAnswer(Platform::AnswerYes);
    EXPECT_FALSE(recovery_->OfferLeftovers(0));
    EXPECT_FALSE(fs::exists(discarded));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_TRUE(fs::exists(StateFolder() / "3-0.damaged"));
    // Three prompts and then the report on the file that could not be loaded.
    ASSERT_EQ(messages_.Messages().size(), 4u);
    EXPECT_EQ(messages_.Messages()[3].text,
              CString::Formatted("The recovery file '%s' cannot be read. It has been kept as '%s'.",
                                 damaged.c_str(), (StateFolder() / "3-0.damaged").c_str()));
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(EffectCount(), 0);
}

TEST(AutosaveScheduleTest, CountsFromTheFirstModifiedTickAndAcrossTheClocksWrap)
{
    AutosaveSchedule schedule;
    EXPECT_EQ(schedule.GetIntervalMinutes(), 2);
    // The counter wraps 1001 ms after this start, so start + 120000 is really 118999. Only
    // unsigned subtraction of the two ticks gives the true 120000 that has passed.
    const uint32_t start = 0xFFFFFFFFu - 1000u;
    EXPECT_FALSE(schedule.IsDue(start, true));
    EXPECT_FALSE(schedule.IsDue(start + 119999u, true));
    EXPECT_TRUE(schedule.IsDue(start + 120000u, true));
    // Being due restarts the count, so one millisecond later nothing is due.
    EXPECT_FALSE(schedule.IsDue(start + 120001u, true));
    // Unmodified in between: counting starts again.
    EXPECT_FALSE(schedule.IsDue(start + 200000u, false));
    // Had the count run on from 120000, 180000 ms would have passed and this would be due. Instead
    // it starts here, and 300000 + 120000 = 420000 is the next due tick.
    EXPECT_FALSE(schedule.IsDue(start + 300000u, true));
    EXPECT_FALSE(schedule.IsDue(start + 400000u, true));
    EXPECT_TRUE(schedule.IsDue(start + 420000u, true));
    // Values outside the range are clamped: negative ones to 0, which is off, and large ones to
    // the maximum.
    schedule.SetIntervalMinutes(-5);
    EXPECT_EQ(schedule.GetIntervalMinutes(), 0);
    schedule.SetIntervalMinutes(1000);
    EXPECT_EQ(schedule.GetIntervalMinutes(), AutosaveSchedule::kMaximumMinutes);
}

} // namespace
