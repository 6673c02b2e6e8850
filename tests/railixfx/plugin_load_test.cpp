#include <gtest/gtest.h>

#include "platform/dynamic_library.h"

namespace
{

// The built plug-in binds every symbol it uses against the libraries it
// links, as the editor's loader requires; a class it uses whose type
// information the support library keeps to itself makes this fail.
TEST(RailixFxModuleTest, LoadsWithEverySymbolBound)
{
    Platform::DynamicLibrary library;
    EXPECT_TRUE(library.Open(RAILIXFX_MODULE_PATH)) << library.GetError().str();
}

} // namespace
