#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/temp_folder.h"

// Game content folders made by a test in a temporary folder: a texture
// folder holds config.txt, the descriptions <Folder>.texture.txt and
// <Folder>_sub.texture.txt, and the images they name.
namespace RailixTest
{

class ContentFolder
{
public:
    explicit ContentFolder(const std::string& name = "Glow") : folder_(temp_ / name)
    {
        std::filesystem::create_directories(folder_);
    }

    // Writes `text` into the file `name` of the texture folder.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        out << text;
        EXPECT_TRUE(out.good()) << path;
        return path.string();
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    const std::filesystem::path& Folder() const { return folder_; }

    // The folder of the example texture "Glow" with a second pass turning at
    // 90 degrees per second.
    static void MakeGlow(const ContentFolder& glow)
    {
        glow.Write("config.txt",
                   "kind texture\nkuid <KUID:123:4567>\nsubblend 1\nsubrotation 90\n");
        glow.Write("Glow.texture.txt", "Primary=glow.tga\n");
        glow.Write("Glow_sub.texture.txt", "Primary=glowmask.tga\n");
        glow.Write("glow.tga", "image");
        glow.Write("glowmask.tga", "mask");
    }

private:
    TestSupport::TempFolder temp_;
    std::filesystem::path folder_;
};

} // namespace RailixTest
