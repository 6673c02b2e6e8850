/*
 * Loads document files through ABCLoad and checks three things for each: the result, the messages
 * with their levels, and the values that reached the system or the camera. The fixture writes the
 * text to a temporary file, loads it into its one system, and copies the messages into plain
 * structs that can be compared and printed. Only a fatal error makes Load return false; damaged or
 * unknown content is reported or skipped, and what was read before it stays. Within one test, the
 * system keeps its values from load to load.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "persistence/document/abc_load.h"
#include "persistence/document/camera_data.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_system.h"
#include "tests/persistence/document/document_services_double.h"
#include "tests/support/temp_folder.h"

using Flarion::ABCLoad;
using Flarion::CameraData;

namespace
{

// A message as a plain level and std::string, so that whole lists can be compared and a mismatch
// is printed readably.
struct Expected
{
    ABCLoad::ErrorLevel level;
    std::string text;
};

// A document file in a folder of its own, loaded into a new system "Flarion"
// by a factory that has no plug-ins.
class DocumentLoad : public ::testing::Test
{
protected:
    // Binary mode keeps the line feeds as given. The temporary stream closes at the end of its
    // statement, so the file is complete when the path is returned.
    std::string Write(const std::string& text, const std::string& name = "scene.flarion")
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    bool Load(const std::string& path, CameraData* camera = nullptr)
    {
        return load.Load(path.c_str(), &system, &factory, camera);
    }

    std::vector<Expected> Messages() const
    {
        std::vector<Expected> out;
        for (const ABCLoad::Message& m : load.GetMessages())
            out.push_back({m.level, m.text.str()});
        return out;
    }

    float MoveSpeed() const { return system.GetMoveSpeed(); }

    TestSupport::TempFolder folder;
    // Members are built in this order and destroyed in reverse, so the services exist before the
    // factory, the system and the loader and outlive all three.
    DocumentTest::PublishedServices services;
    Flarion::FlarionFactory factory;
    Flarion::FlarionSystem system{"Flarion"};
    ABCLoad load;
};

// Comparing vectors of Expected looks this operator up by argument type, which works because it
// stands in the same namespace as the struct.
bool operator==(const Expected& a, const Expected& b)
{
    return a.level == b.level && a.text == b.text;
}

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "{" << e.level << ", \"" << e.text << "\"}";
}

// The system's "(misc)" group with one value, the rest of the document
// around `systemBody`.
std::string Document(const std::string& systemBody, const std::string& beforeSystem = "")
{
    // The pieces are joined as they are, so each must bring its own indent and end with a line
    // feed.
    return "FlarionDoc\n{\n  version \"1.0\"\n" + beforeSystem + "  FlarionSystem\n  {\n" +
           systemBody + "  }\n}\n";
}

// The value 3.0 differs from the 1.0 a new system starts with, so a test can tell whether it was
// loaded.
const std::string kMoveSpeed3 = "    PropertyGroup \"(misc)\"\n    {\n      count 1\n"
                                "      Property \"Move speed\"\n      {\n        float 3.0\n"
                                "      }\n    }\n";

TEST_F(DocumentLoad, EveryFailureHasItsMessageAndLevel)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool result;
        // %s stands for the file's path.
        std::vector<Expected> messages;
    };
    // The last two cases shorten this complete document. The first keeps 8 characters from the
    // match, the six spaces, the brace and the line feed that close the property, and leaves the
    // group open. The other drops the final "}\n", so only FlarionDoc stays open.
    const std::string cut = Document(kMoveSpeed3);
    const std::vector<Case> cases = {
        {"no FlarionDoc block",
         "Other\n{\n  version \"1.0\"\n}\n",
         false,
         {{ABCLoad::FatalError, "'%s' is not a valid flarion document."}}},
        {"no version",
         "FlarionDoc\n{\n  FlarionSystem\n  {\n  }\n}\n",
         false,
         {{ABCLoad::FatalError, "'%s' is not a valid flarion document."}}},
        {"an effect no plug-in makes",
         Document("    Flarion \"Nowhere\" \"Ghost\"\n    {\n    }\n"),
         true,
         {{ABCLoad::Error, "Unknown Flarion Fx type: 'Ghost' plugin, 'Nowhere'."}}},
        {"a group the system does not have",
         Document("    PropertyGroup \"Nope\"\n    {\n      count 0\n    }\n"),
         true,
         {{ABCLoad::Warning, "Unknown property group 'Nope' in 'Flarion'."}}},
        {"a property the group does not have",
         Document("    PropertyGroup \"(misc)\"\n    {\n      Property \"Bogus\"\n      {\n"
                  "        float 1.0\n      }\n    }\n"),
         true,
         {{ABCLoad::Warning, "Unknown property 'Bogus', group '(misc)' in 'Flarion'."}}},
        {"a file cut inside the system",
         cut.substr(0, cut.find("      }\n    }\n") + 8),
         true,
         {{ABCLoad::Error, "'%s' is truncated or damaged."}}},
        {"a file cut after the system",
         cut.substr(0, cut.size() - 2),
         true,
         {{ABCLoad::Error, "'%s' is truncated or damaged."}}},
    };
    for (const Case& c : cases)
    {
        // The system is shared by all cases, so effects left from one must not reach the next.
        system.GetFlarions().Clear();
        const std::string path = Write(c.text);
        EXPECT_EQ(Load(path), c.result) << c.what;
        std::vector<Expected> expected = c.messages;
        // Only some messages name the file; the two characters of %s are swapped for the path,
        // which is known only after writing.
        for (Expected& e : expected)
            if (const size_t at = e.text.find("%s"); at != std::string::npos)
                e.text.replace(at, 2, path);
        EXPECT_EQ(Messages(), expected) << c.what;
        EXPECT_EQ(load.HasFatalError(), !c.result) << c.what;
        EXPECT_TRUE(load.GetDocumentPath().IsEmpty()) << c.what;
    }
    // Each case yields at least one message, so the count of shown lists equals the count of
    // cases.
    EXPECT_EQ(services.view.shows, static_cast<int>(cases.size())) << "every load showed its list";
}

TEST_F(DocumentLoad, FilesThatAreNoDocumentsAreNotOpened)
{
    const std::string missing = (folder / "missing.flarion").string();
    const std::string directory = (folder / "folder.flarion").string();
    std::filesystem::create_directory(directory);
    // A sparse file just over the size limit takes no room and no time.
    const std::string huge = Write("FlarionDoc\n{\n  version \"1.0\"\n}\n", "huge.flarion");
    // The file begins with a valid document, so its size, one byte over the limit, is the only
    // ground for refusing it.
    std::filesystem::resize_file(huge, ABCLoad::kMaxDocumentSize + 1);
    const std::string fifo = (folder / "pipe.flarion").string();
    // Nothing ever writes to this FIFO, so a loader that simply opened it for reading would hang
    // the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    for (const std::string& path : {missing, directory, huge, fifo, std::string("/dev/zero")})
    {
        EXPECT_FALSE(Load(path)) << path;
        // Exactly one message per pass also shows that each Load starts with an empty list.
        EXPECT_EQ(Messages(), (std::vector<Expected>{
                                  {ABCLoad::FatalError, "Unable to open file: '" + path + "'."}}));
    }
}

TEST_F(DocumentLoad, WithoutTheFacadeNothingIsLoaded)
{
    const std::string path = Write(Document(kMoveSpeed3));
    {
        // Without encodings, no loader is found for the float. That costs the one property and a
        // warning, while the load itself succeeds and the speed keeps its 1.0.
        DocumentTest::PublishedServices withoutEncodings(false);
        EXPECT_TRUE(Load(path));
        EXPECT_EQ(Messages(), (std::vector<Expected>{{ABCLoad::Warning,
                                                      "No loader for property 'Move speed', group "
                                                      "'(misc)' in 'Flarion'."}}));
        EXPECT_EQ(MoveSpeed(), 1.0f);
    }

    // The services double above took its lookup away: as with no facade.
    ABCLoad orphan;
    EXPECT_FALSE(orphan.Load(path.c_str(), &system, &factory, nullptr));
    ASSERT_EQ(orphan.GetMessages().GetCount(), 1);
    EXPECT_EQ(orphan.GetMessages().Begin()->level, ABCLoad::FatalError);
    EXPECT_EQ(orphan.GetMessages().Begin()->text,
              "Internal code error. Cannot access Flarions API.");
    EXPECT_EQ(MoveSpeed(), 1.0f);
}

TEST_F(DocumentLoad, ValuesReadBeforeAFileEndsEarlyAreKept)
{
    // Cut inside the second group: the first one counts, and the reader
    // does not take the cut group's content for more of the system.
    const std::string text = Document(
        kMoveSpeed3 + "    PropertyGroup \"(misc)\"\n    {\n      Property \"Move scale\"\n"
                      "      {\n        float 5.0\n      }\n    PropertyGroup \"Nope\"\n");
    // The "Nope" line only marks where to cut and never reaches the file. What remains ends after
    // the closed "Move scale" property, with its group, the system and the document still open.
    EXPECT_TRUE(Load(Write(text.substr(0, text.find("    PropertyGroup \"Nope\"")))));
    EXPECT_EQ(MoveSpeed(), 3.0f);
    EXPECT_EQ(system.GetMoveScale(), 5.0f);
    // Three blocks are left open, but the damage is reported once and not per block.
    ASSERT_EQ(load.GetMessages().GetCount(), 1);
    EXPECT_NE(load.GetMessages().Begin()->text.str().find("is truncated or damaged."),
              std::string::npos);
}

TEST_F(DocumentLoad, CameraIsTakenAsTheForwardSearchFindsIt)
{
    const std::string camera = "  Camera\n  {\n    pos 1.0 2.0 3.0\n    orient 0.0 0.0 0.6 0.8\n"
                               "    zoom 7.5\n  }\n";
    // Every value differs from the ones in the files, so a field that was not read can be told
    // from one that was.
    const CameraData before{Vector3{9, 9, 9}, Quaternion{0, 0, 0, 1}, 10.0f};

    CameraData read = before;
    EXPECT_TRUE(Load(Write(Document(kMoveSpeed3, camera)), &read));
    EXPECT_EQ(read.pos, (Vector3{1, 2, 3}));
    EXPECT_EQ(read.orient.z, 0.6f);
    EXPECT_EQ(read.orient.w, 0.8f);
    EXPECT_EQ(read.zoom, 7.5f);

    // A camera behind the system: the forward search for it steps over the
    // system's block, and the system is then found by wrapping round.
    read = before;
    const std::string systemFirst = "FlarionDoc\n{\n  version \"1.0\"\n  FlarionSystem\n  {\n" +
                                    kMoveSpeed3 + "  }\n" + camera + "}\n";
    EXPECT_TRUE(Load(Write(systemFirst), &read));
    EXPECT_EQ(read.pos, (Vector3{1, 2, 3}));
    EXPECT_EQ(read.zoom, 7.5f);
    EXPECT_EQ(MoveSpeed(), 3.0f);
    EXPECT_TRUE(load.GetMessages().IsEmpty());

    // Keys out of order: pos is found past orient, and orient and zoom,
    // searched for after it, are not.
    read = before;
    const std::string shuffled = "  Camera\n  {\n    orient 0.0 0.0 0.6 0.8\n    pos 1.0 2.0 3.0\n"
                                 "    zoom 7.5\n  }\n";
    // The search for pos passes over orient and finds pos. The one for orient then starts behind
    // it and finds nothing, so w stays 1 instead of 0.8, and zoom stays 10 although its line comes
    // later.
    EXPECT_TRUE(Load(Write(Document("", shuffled)), &read));
    EXPECT_EQ(read.pos, (Vector3{1, 2, 3}));
    EXPECT_EQ(read.orient.w, before.orient.w);
    EXPECT_EQ(read.zoom, before.zoom);

    // Values that are missing or no finite numbers leave the caller's.
    read = before;
    const std::string broken = "  Camera\n  {\n    pos 1.0 2.0\n    orient 0.0 nan 0.0 1.0\n"
                               "    zoom inf\n  }\n";
    // Two of three numbers are not enough, so pos stays 9, 9, 9 as a whole and does not become 1,
    // 2, 9. One nan likewise rejects all of orient.
    EXPECT_TRUE(Load(Write(Document("", broken)), &read));
    EXPECT_EQ(read.pos, before.pos);
    EXPECT_EQ(read.orient.w, before.orient.w);
    EXPECT_EQ(read.zoom, before.zoom);
    // A camera that cannot be read is passed over silently; it adds no warning.
    EXPECT_TRUE(load.GetMessages().IsEmpty());
}

TEST_F(DocumentLoad, WhatTheLoaderDoesNotKnowIsSkipped)
{
    // Extra keys and blocks anywhere, a wrong effect count, a group entry
    // without its block and an effect entry without its block: the system's
    // values after them still load. Comments are no entries.
    const std::string body = "    NumFx 12\n    Unknown 1 2 3\n    Extra\n    {\n"
                             "      PropertyGroup \"(misc)\"\n      {\n"
                             "        Property \"Move scale\"\n        {\n          float 9.0\n"
                             "        }\n      }\n    }\n"
                             "    // PropertyGroup \"Nope\"\n"
                             "    PropertyGroup \"(misc)\"\n"
                             "    Flarion \"Nowhere\" \"Ghost\"\n" +
                             kMoveSpeed3;
    // The "Move scale" of 9.0 lies inside the unknown Extra block. If the loader looked for
    // entries there instead of stepping over the block, the scale would change from 1.
    EXPECT_TRUE(Load(Write(Document(body))));
    EXPECT_EQ(MoveSpeed(), 3.0f);
    EXPECT_EQ(system.GetMoveScale(), 1.0f) << "nested blocks of unknown entries are skipped";
    EXPECT_EQ(Messages(),
              (std::vector<Expected>{
                  {ABCLoad::Error, "Unknown Flarion Fx type: 'Ghost' plugin, 'Nowhere'."}}));
    // The unknown effect is reported, but nothing is put into the system in its place.
    EXPECT_TRUE(system.GetFlarions().IsEmpty());
}

TEST_F(DocumentLoad, MessagesGoToTheLoadsOwnViewFirstAndOnlyWhenThereAreAny)
{
    const std::string clean = Write(Document(kMoveSpeed3), "clean.flarion");
    EXPECT_TRUE(Load(clean));
    // A load without messages does not call the view at all, not even with an empty text.
    EXPECT_EQ(services.view.shows, 0);

    DocumentTest::RecordingView own;
    load.SetMessageView(&own);
    // The unknown group comes first in the file and the unknown effect second, yet the shown text
    // lists errors before warnings. In an effect entry the first string is the type and the second
    // the plug-in, so "P" "T" is reported as plugin 'T', type 'P'.
    const std::string path =
        Write(Document("    PropertyGroup \"Nope\"\n    {\n    }\n    Flarion \"P\" \"T\"\n    {\n"
                       "    }\n"));
    EXPECT_TRUE(Load(path));
    // The view set on the load takes the place of the shared one; the list is not shown in both.
    EXPECT_EQ(services.view.shows, 0);
    EXPECT_EQ(own.shows, 1);
    EXPECT_EQ(own.text, "Error(s):\nUnknown Flarion Fx type: 'T' plugin, 'P'.\n\n"
                        "Warning(s):\nUnknown property group 'Nope' in 'Flarion'.\n\n");
    EXPECT_EQ(load.GetMessages().GetCount(), 2) << "the caller reads them as well";
}

} // namespace
