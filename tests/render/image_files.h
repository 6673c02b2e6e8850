#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Image files written for tests by the stb image writer: real files of each
// kind texture loading reads. Pixels are 0xAARRGGBB, rows from the top.
namespace RenderTest
{

enum class ImageKind
{
    Bmp,
    Tga,
    Png,
    Jpeg,
};

std::vector<uint8_t> EncodeImage(ImageKind kind, int width, int height,
                                 const std::vector<uint32_t>& argb);

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteImage(const std::filesystem::path& path, ImageKind kind, int width, int height,
                       const std::vector<uint32_t>& argb)
{
    WriteBytes(path, EncodeImage(kind, width, height, argb));
}

} // namespace RenderTest
