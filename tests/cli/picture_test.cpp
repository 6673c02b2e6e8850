/*
 * Encodes small pictures to PNG in memory and decodes them again with stb_image, so size, channels
 * and colours are checked by a separate reader. Sizes that do not fit the pixels must give an
 * empty string.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <vector>

#include "cli/picture.h"

namespace
{

TEST(CliPicture, PixelsBecomeAnOpaqueRgbPngRowsFromTheTop)
{
    // 3 x 2: red, green, blue over a half-transparent grey, white, black.
    const std::vector<uint32_t> pixels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                       0x80808080u, 0xFFFFFFFFu, 0x00000000u};
    const std::string png = Cli::EncodePng(pixels, 3, 2);
    ASSERT_FALSE(png.empty());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument, 0, keeps the channels of the file, so the count of 3 below shows that no
    // alpha was stored.
    uint8_t* rgb =
        stbi_load_from_memory(reinterpret_cast<const uint8_t*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(channels, 3);
    const std::vector<uint8_t> expected{255, 0,   0,   0,   255, 0,   0, 0, 255,
                                        128, 128, 128, 255, 255, 255, 0, 0, 0};
    // 3 x 2 pixels of 3 bytes make 18. The grey 0x80808080 comes out as 128, 128, 128: its alpha
    // is dropped.
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 18), expected);
    stbi_image_free(rgb);
}

TEST(CliPicture, SizesThatDoNotMatchThePixelsGiveNothing)
{
    const std::vector<uint32_t> pixels(6, 0xFF000000u);
    EXPECT_TRUE(Cli::EncodePng(pixels, 2, 2).empty());
    EXPECT_TRUE(Cli::EncodePng(pixels, 0, 6).empty());
    // Here 0 x 0 does match the empty pixel list, and the result is still empty.
    EXPECT_TRUE(Cli::EncodePng({}, 0, 0).empty());
}

} // namespace
