#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dynamic_library.h"

namespace fs = std::filesystem;
using Platform::DynamicLibrary;

namespace
{

class DynamicLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run in parallel processes: each gets a folder of its own.
        dir = fs::temp_directory_path() /
              ("flarions_dynlib_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "folder.so");
        fs::copy_file(SAMPLE_LIBRARY, dir / "b_sample.so");
        std::ofstream(dir / "a_text.so") << "not a library";
        std::ofstream(dir / "c_other.txt") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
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
    const CStringList files = Platform::ListFiles(CString(dir.string()), ".so");
    ASSERT_EQ(files.GetCount(), 2);
    EXPECT_EQ(files.GetAt(0), CString((dir / "a_text.so").string()));
    EXPECT_EQ(files.GetAt(1), CString((dir / "b_sample.so").string()));
    EXPECT_TRUE(Platform::ListFiles(CString((dir / "nowhere").string()), ".so").IsEmpty());
}

} // namespace
