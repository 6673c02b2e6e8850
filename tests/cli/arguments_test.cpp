/*
 * Checks how command-line text becomes seeds, step counts, times, picture sizes and effect names.
 * The tests run tables of texts through the readers, which answer true and fill an output
 * argument, or answer false; several checks also compare the error message, which quotes the text.
 * The tests share no state, so a new case is one more row in a table.
 */
#include <gtest/gtest.h>
#include <string>

#include "cli/arguments.h"

namespace
{

TEST(CliArguments, WholeNumbersWithinTheirRange)
{
    // One text goes to both readers, because their ranges differ: a seed fills an unsigned 32-bit
    // number, while steps stop at the largest int. So 4294967295 is a seed but not a step count.
    struct Case
    {
        const char* text;
        bool seedOk;
        uint32_t seed;
        bool stepsOk;
        int steps;
    };
    const Case cases[] = {
        {"0", true, 0, true, 0},
        {"+12", true, 12, true, 12},
        {"4294967295", true, 4294967295u, false, 0},
        {"4294967296", false, 0, false, 0},
        {"2147483647", true, 2147483647u, true, 2147483647},
        {"-1", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"1.5", false, 0, false, 0},
        {"12x", false, 0, false, 0},
        {" 3", false, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        // No row expects 99, so a reader that answers true without storing a value is caught.
        uint32_t seed = 99;
        int steps = 99;
        std::string error;
        EXPECT_EQ(Cli::ReadSeed(c.text, seed, error), c.seedOk) << c.text;
        if (c.seedOk)
        {
            EXPECT_EQ(seed, c.seed) << c.text;
        }
        else
        {
            EXPECT_EQ(error,
                      std::string("'") + c.text + "' is not a whole number from 0 to 4294967295");
        }
        EXPECT_EQ(Cli::ReadSteps(c.text, steps, error), c.stepsOk) << c.text;
        if (c.stepsOk)
        {
            EXPECT_EQ(steps, c.steps) << c.text;
        }
    }
}

TEST(CliArguments, TimesAreFiniteAndInRange)
{
    // The two readers part at zero: a time step of 0 is accepted, a benchmark of 0 seconds is not.
    // Both include 3600.
    struct Case
    {
        const char* text;
        bool stepOk;
        bool benchOk;
    };
    const Case cases[] = {
        {"0", true, false},     {"0.016", true, true},    {"1e-3", true, true},
        {"3600", true, true},   {"3600.5", false, false}, {"-0.1", false, false},
        {"nan", false, false},  {"inf", false, false},    {"-inf", false, false},
        {"1e40", false, false}, {"0.1s", false, false},   {"", false, false},
    };
    for (const Case& c : cases)
    {
        float value = -1;
        std::string error;
        EXPECT_EQ(Cli::ReadTimeStep(c.text, value, error), c.stepOk) << c.text;
        if (c.stepOk)
        {
            // Exact equality is right here, since both sides should be the float nearest to the
            // same text.
            EXPECT_EQ(value, std::stof(c.text)) << c.text;
        }
        EXPECT_EQ(Cli::ReadBenchSeconds(c.text, value, error), c.benchOk) << c.text;
    }
    float value = 0;
    std::string error;
    EXPECT_FALSE(Cli::ReadTimeStep("nan", value, error));
    EXPECT_EQ(error, "'nan' is not a number of seconds from 0 to 3600");
}

TEST(CliArguments, PictureSizes)
{
    struct Case
    {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // Both ends of the range, 1 and 8192, are accepted; one past either end fails for either side.
    // The separator is a lower-case x and occurs once.
    const Case cases[] = {
        {"640x480", true, 640, 480}, {"1x1", true, 1, 1},        {"8192x8192", true, 8192, 8192},
        {"0x0", false, 0, 0},        {"8193x10", false, 0, 0},   {"10x8193", false, 0, 0},
        {"-5x5", false, 0, 0},       {"640X480", false, 0, 0},   {"640x", false, 0, 0},
        {"x480", false, 0, 0},       {"640x480x2", false, 0, 0}, {"640", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        Cli::PictureSize size;
        std::string error;
        EXPECT_EQ(Cli::ReadPictureSize(c.text, size, error), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
        else
        {
            EXPECT_EQ(error, std::string("'") + c.text +
                                 "' is not WIDTHxHEIGHT with each side from 1 to 8192 pixels");
        }
    }
}

TEST(CliArguments, EffectNamesSplitAtTheFirstColon)
{
    std::string plugin;
    std::string type;
    std::string error;
    EXPECT_TRUE(Cli::ReadEffectName("Railix Fx:Emitter", plugin, type, error));
    EXPECT_EQ(plugin, "Railix Fx");
    EXPECT_EQ(type, "Emitter");
    EXPECT_TRUE(Cli::ReadEffectName("A:B:C", plugin, type, error));
    EXPECT_EQ(plugin, "A");
    EXPECT_EQ(type, "B:C");
    // Neither half may be empty, and a text without a colon has no halves at all.
    for (const char* bad : {"Emitter", ":Emitter", "Railix Fx:", ""})
        EXPECT_FALSE(Cli::ReadEffectName(bad, plugin, type, error)) << bad;
}

} // namespace
