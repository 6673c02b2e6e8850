#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/dynamic_library.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using Platform::DynamicLibrary;

namespace
{

class DynamicLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "folder.so");
        fs::copy_file(SAMPLE_LIBRARY, dir / "b_sample.so");
        std::ofstream(dir / "a_text.so") << "not a library";
        std::ofstream(dir / "c_other.txt") << "x";
    }

    const TestSupport::TempFolder dir;
};

TEST_F(DynamicLibraryTest, OpensByAbsolutePathAndFindsSymbols)
{
    DynamicLibrary lib;
    ASSERT_TRUE(lib.Open(CString((dir / "b_sample.so").string()))) << lib.GetError().c_str();
    auto answer = reinterpret_cast<int (*)()>(lib.Symbol("SampleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.Symbol("Missing"), nullptr);
    lib.Close();
    EXPECT_FALSE(lib.IsOpen());
    EXPECT_EQ(lib.Symbol("SampleAnswer"), nullptr);
    // The code stays mapped after Close.
    EXPECT_EQ(answer(), 42);
}

TEST_F(DynamicLibraryTest, RefusesWhatIsNotALibraryOrNotAbsolute)
{
    DynamicLibrary lib;
    EXPECT_FALSE(lib.Open(CString((dir / "a_text.so").string())));
    EXPECT_FALSE(lib.GetError().IsEmpty());
    EXPECT_FALSE(lib.Open(CString((dir / "missing.so").string())));
    EXPECT_FALSE(lib.Open("b_sample.so"));
    EXPECT_FALSE(lib.IsOpen());
}

TEST_F(DynamicLibraryTest, ListFilesKeepsRegularFilesWithTheSuffixSorted)
{
    const CStringList files = Platform::ListFiles(CString(dir.Path().string()), ".so");
    ASSERT_EQ(files.GetCount(), 2);
    EXPECT_EQ(files.GetAt(0), CString((dir / "a_text.so").string()));
    EXPECT_EQ(files.GetAt(1), CString((dir / "b_sample.so").string()));
    EXPECT_TRUE(Platform::ListFiles(CString((dir / "nowhere").string()), ".so").IsEmpty());
}

} // namespace
