#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/persistence/document/property_io_support.h"
#include "tests/support/temp_folder.h"

namespace
{

namespace fs = std::filesystem;
using namespace PropertyIoTest;

// A private temporary folder with real files, removed at the end.
class TempFolder
{
public:
    // Creates the file (and its folders) below the root; returns its path.
    CString File(const std::string& relative) const
    {
        const fs::path path = folder_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "texture";
        return CString(path.string());
    }
    CString Path(const std::string& relative) const
    {
        return CString((folder_ / relative).string());
    }

private:
    TestSupport::TempFolder folder_;
};

class RelativeFileNameIoTest : public ::testing::Test
{
protected:
    // Writes the texture property as saved with the document at `document`.
    std::string Saved(const CString& absolute, const CString& document)
    {
        AllTypesOwner owner;
        owner.texture.SetAbsolute(absolute, false);
        const WriteResult written = WriteValue(writers_, owner.Get("Texture"), document);
        EXPECT_TRUE(written.ok);
        return written.text;
    }

    TempFolder temp_;
    const Flarion::ABCPropertyWriterFactory writers_;
    const Flarion::ABCPropertyLoaderFactory loaders_;
};

// A document moved together with its textures finds them in the new place,
// even when the old place still exists.
TEST_F(RelativeFileNameIoTest, DocumentMovedWithItsTexturesFindsThemBesideIt)
{
    const CString oldTexture = temp_.File("old/fx/tex/smoke.tga");
    const CString newTexture = temp_.File("new/place/tex/smoke.tga");
    const std::string text = Saved(oldTexture, temp_.Path("old/fx/doc.flarion"));

    AllTypesOwner owner;
    EXPECT_TRUE(
        LoadValue(loaders_, owner.Get("Texture"), text, temp_.Path("new/place/doc.flarion")));
    EXPECT_EQ(owner.texture.GetAbsolute(), newTexture);
    EXPECT_EQ(owner.texture.GetRelative(), "./tex/smoke.tga");
    EXPECT_EQ(owner.texture.GetBase(), temp_.Path("new/place"));
}

// Moved without its textures, the document still finds them where they were.
TEST_F(RelativeFileNameIoTest, DocumentMovedAloneKeepsTheAbsolutePath)
{
    const CString texture = temp_.File("old/fx/tex/smoke.tga");
    const std::string text = Saved(texture, temp_.Path("old/fx/doc.flarion"));

    AllTypesOwner owner;
    EXPECT_TRUE(LoadValue(loaders_, owner.Get("Texture"), text, temp_.Path("new/doc.flarion")));
    EXPECT_EQ(owner.texture.GetAbsolute(), texture);
    EXPECT_EQ(owner.texture.GetRelative(), "../old/fx/tex/smoke.tga")
        << "relative to the document's new folder";
}

// Only a regular file counts as found: an empty name (which would resolve to
// the document's folder) stays empty, and a relative path naming a folder
// falls back to the absolute path.
TEST_F(RelativeFileNameIoTest, OnlyRegularFilesAreFoundByTheRelativePath)
{
    temp_.File("doc/tex/inner.tga");
    const CString document = temp_.Path("doc/doc.flarion");

    AllTypesOwner owner;
    owner.texture.SetAbsolute("/previous.tga", true);
    EXPECT_TRUE(LoadValue(loaders_, owner.Get("Texture"),
                          "RelativeFileName\n{\nrelative \"\"\nabsolute \"\"\n}", document));
    EXPECT_EQ(owner.texture.GetAbsolute(), "");
    EXPECT_EQ(owner.texture.GetRelative(), "");

    EXPECT_TRUE(LoadValue(loaders_, owner.Get("Texture"),
                          "RelativeFileName\n{\nrelative \"./tex\"\nabsolute \"/gone/x.tga\"\n}",
                          document));
    EXPECT_EQ(owner.texture.GetAbsolute(), "/gone/x.tga");
}

struct EntryCase
{
    const char* content;
    bool loaded;
    const char* absolute;
};

// Entries in either order, missing entries and a missing block.
TEST_F(RelativeFileNameIoTest, ReadsTheEntriesInAnyOrder)
{
    const CString texture = temp_.File("doc/a.tga");
    const CString document = temp_.Path("doc/doc.flarion");
    const std::string found = texture.str();
    const EntryCase cases[] = {
        {"RelativeFileName\n{\nabsolute \"/x/b.tga\"\nrelative \"./a.tga\"\n}", true,
         found.c_str()},
        {"RelativeFileName\n{\nrelative \"./a.tga\"\n}", false, found.c_str()},
        {"RelativeFileName\n{\nabsolute \"/x/b.tga\"\n}", true, "/x/b.tga"},
        {"RelativeFileName\n{\nrelative \"./none.tga\"\n}", false, "/previous.tga"},
        {"RelativeFileName\n{\n}", false, "/previous.tga"},
        {"relative \"./a.tga\"\nabsolute \"/x/b.tga\"", false, "/previous.tga"},
        {"RelativeFileName \"./a.tga\"", false, "/previous.tga"},
    };
    for (const EntryCase& c : cases)
    {
        AllTypesOwner owner;
        owner.texture.SetAbsolute("/previous.tga", true);
        EXPECT_EQ(LoadValue(loaders_, owner.Get("Texture"), c.content, document), c.loaded)
            << c.content;
        EXPECT_EQ(owner.texture.GetAbsolute(), c.absolute) << c.content;
    }
}

// Without a document there is no folder to resolve against: a relative path
// must not find a file beside the working directory.
TEST_F(RelativeFileNameIoTest, WithoutADocumentTheAbsolutePathCounts)
{
    const CString texture = temp_.File("cwd/tex/a.tga");
    const fs::path previous = fs::current_path();
    fs::current_path(temp_.Path("cwd").str());
    AllTypesOwner owner;
    const bool loaded = LoadValue(loaders_, owner.Get("Texture"),
                                  "RelativeFileName\n{\nrelative \"./tex/a.tga\"\nabsolute "
                                  "\"/elsewhere/a.tga\"\n}");
    fs::current_path(previous);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(owner.texture.GetAbsolute(), "/elsewhere/a.tga");
}

// Saving writes the paths for the document being saved but leaves the
// property's value as it was.
TEST_F(RelativeFileNameIoTest, SavingLeavesTheValueAlone)
{
    AllTypesOwner owner;
    owner.texture.SetBaseFromFile("/first/doc.flarion", false);
    owner.texture.SetAbsolute("/first/a.tga", true);
    const PLib::RelativeFileName before = owner.texture;
    const WriteResult written = WriteValue(writers_, owner.Get("Texture"), "/second/doc.flarion");
    EXPECT_TRUE(written.ok);
    EXPECT_NE(written.text.find("relative \"../first/a.tga\""), std::string::npos) << written.text;
    EXPECT_TRUE(owner.texture == before);
}

} // namespace
