// The main of every test program (see test_locale.h for its locale).
#include <gtest/gtest.h>

#include "tests/support/test_locale.h"

int main(int argc, char** argv)
{
    TestSupport::SetProgramLocale();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
