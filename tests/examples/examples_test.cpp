// The example effects load without a message, are key-framed where an
// artist would look first, and show particles when flarions-cli renders
// them headless.
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <stb_image.h>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace
{

const std::filesystem::path kProgram = FLARIONS_CLI_PATH;
const std::filesystem::path kExamples = FLARIONS_EXAMPLES_DIR;

// The value lines of the keys of a key-framed property of the document.
std::vector<std::string> KeyValues(const std::string& document, const std::string& property)
{
    std::vector<std::string> values;
    // The closing quote and line break in the search text stop a longer property name from
    // matching. A missing property gives an empty list, which fails the caller's count check.
    const size_t at = document.find("Property \"" + property + "\"\n");
    if (at == std::string::npos)
        return values;
    // The block ends at the first closing brace indented by exactly eight spaces, so the deeper
    // braces of the keys don't cut it short.
    const size_t end = document.find("\n        }\n", at);
    const std::string block = document.substr(at, end - at);
    for (size_t frame = block.find("frame "); frame != std::string::npos;
         frame = block.find("frame ", frame + 1))
    {
        // frame T / { / VALUE
        size_t line = block.find('\n', frame) + 1;
        // The line before stepped past "frame T" to the brace; this one steps past the brace to
        // the value.
        line = block.find('\n', line) + 1;
        const size_t first = block.find_first_not_of(' ', line);
        values.push_back(block.substr(first, block.find('\n', first) - first));
    }
    return values;
}

// Asks for three channels whatever the file holds, so a pixel is always 3 bytes here. A failed
// load returns an empty vector, which the size checks of the caller catch.
std::vector<uint8_t> ReadPng(const std::filesystem::path& path, int& width, int& height)
{
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    std::vector<uint8_t> rgb;
    if (data)
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return rgb;
}

class Example : public ::testing::TestWithParam<const char*>
{
protected:
    TestSupport::ProcessResult Run(const std::vector<std::string>& args)
    {
        // The program is started with the folder `work`, so a relative output name such as
        // "empty.png" is found again as work / name.
        return TestSupport::RunProcess(kProgram, args, work.Path(), scratch.Path());
    }
    std::filesystem::path Document() const { return kExamples / GetParam(); }

    TestSupport::TempFolder work;
    TestSupport::TempFolder scratch;
};

TEST_P(Example, LoadsWithoutAMessageAndHasKeyFramedRateSizeAndColour)
{
    const TestSupport::ProcessResult r = Run({"validate", Document().string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const std::string text = TestSupport::ReadWholeFile(Document());
    for (const char* property : {"Rate", "Particle min/max size", "Particle colour"})
    {
        const std::vector<std::string> values = KeyValues(text, property);
        // The set drops repeated values: two keys that hold the same text count as one and fail
        // the check.
        EXPECT_GE(std::set<std::string>(values.begin(), values.end()).size(), 2u)
            << property << " changes over time";
    }
}

// Three seconds of the effect against the same view with no particles yet:
// below the status line, the particles must change a good part of the
// picture.
TEST_P(Example, RendersParticlesHeadless)
{
    // Seed, time step and size are the same for both renders, so only the number of steps differs.
    // 90 steps of 0.033333 make about 3 seconds.
    auto render = [&](const char* steps, const char* name)
    {
        const TestSupport::ProcessResult r =
            Run({"render", Document().string(), "--seed", "1", "--dt", "0.033333", "--steps", steps,
                 "--size", "160x120", "-o", name});
        // ASSERT_EQ can't be used in a lambda that returns a value, so the sizes are asserted
        // after both renders, before the buffers are indexed.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb = ReadPng(work / name, width, height);
        EXPECT_EQ(width, 160);
        EXPECT_EQ(height, 120);
        return rgb;
    };
    const std::vector<uint8_t> empty = render("0", "empty.png");
    const std::vector<uint8_t> running = render("90", "running.png");
    ASSERT_EQ(empty.size(), 160u * 120u * 3u);
    ASSERT_EQ(running.size(), empty.size());
    // Skips 20 rows of 160 pixels, 9600 bytes, which leaves 100 rows or 16000 pixels to compare.
    const size_t belowText = 20 * 160 * 3;
    size_t changed = 0;
    // One step is one pixel, counted once however many of its channels differ. More than 320 of
    // the 16000 must change.
    for (size_t i = belowText; i < empty.size(); i += 3)
        changed += empty[i] != running[i] || empty[i + 1] != running[i + 1] ||
                   empty[i + 2] != running[i + 2];
    EXPECT_GT(changed, 160u * 100u / 50) << "at least 2 % of the picture shows particles";
}

INSTANTIATE_TEST_SUITE_P(Examples, Example,
                         ::testing::Values("chimney_steam.flarion", "diesel_exhaust.flarion",
                                           "brake_sparks.flarion"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         {
                             // Test names may not contain a dot, so "brake_sparks.flarion" becomes
                             // "brake_sparks".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
