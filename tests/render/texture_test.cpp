/*
 * These tests follow a texture from a file or a block of memory, through a material, to the texels
 * on a recording device. A material is given a name or an image, loads it when activated and gets
 * its texture from the device's TextureManager, which keeps the list of live textures. The tests
 * then read the texels back, or count textures, device resources and messages to show what was
 * released. Several go on to unbind and rebind the textures or to make the device again, where the
 * order of calls decides which copy of the pixels is left to load from.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/property.h"
#include "render/texture.h"
#include "render/texture2_material.h"
#include "render/texture_file.h"
#include "render/texture_manager.h"
#include "tests/render/image_files.h"
#include "tests/render/recording_d3d.h"
#include "tests/support/colour_expect.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

using namespace Flarion;
using RenderTest::ImageKind;

namespace
{

// A 3 x 2 image whose pixels all differ.
const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                       0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};

// The top level of a texture as 0xAARRGGBB, rows from the top.
std::vector<uint32_t> TopLevel(const Texture* texture)
{
    // No texture and an unbound one both give an empty list, so a comparison with expected pixels
    // fails instead of reading through null.
    const Gfx::Texture* t = texture ? texture->GetD3DTexture() : nullptr;
    if (!t)
        return {};
    std::vector<uint32_t> out;
    for (uint32_t y = 0; y < t->GetLevelHeight(0); ++y)
        for (uint32_t x = 0; x < t->GetLevelWidth(0); ++x)
        {
            uint32_t c;
            // Rows are found by the pitch, which may be larger than the width times 4. Each texel
            // is four bytes, copied whole into the integer.
            std::memcpy(&c, t->GetLevelData(0) + y * t->GetLevelPitch(0) + x * 4, 4);
            out.push_back(c);
        }
    return out;
}

class TextureTest : public RenderTest::RecordingD3D
{
protected:
    TextureManager& Manager() { return *d3d_.GetTextureManager(); }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    std::string Write(const std::string& name, ImageKind kind)
    {
        RenderTest::WriteImage(folder_ / name, kind, 3, 2, kPixels);
        return Path(name);
    }
    // Draws once with the material and returns its texture.
    Texture* Draw(TextureMaterial& m)
    {
        // Loading is left to Activate. A test therefore sets its names first and looks at the
        // texture or the messages after this call.
        m.Activate(&d3d_);
        return m.GetTexture();
    }

    TestSupport::TempFolder folder_;
};

TEST_F(TextureTest, TextureFilesOfEveryKindDecodeToTheirPixels)
{
    const struct
    {
        const char* name;
        ImageKind kind;
        int tolerance;
    } cases[] = {{"a.bmp", ImageKind::Bmp, 0},
                 {"a.tga", ImageKind::Tga, 0},
                 {"a.png", ImageKind::Png, 0},
                 // Lossy, but a 3 x 2 image at full quality stays close.
                 {"a.jpg", ImageKind::Jpeg, 40}};
    for (const auto& c : cases)
    {
        TextureMaterial m;
        m.SetTextureName(Write(c.name, c.kind).c_str());
        const std::vector<uint32_t> texels = TopLevel(Draw(m));
        ASSERT_EQ(texels.size(), kPixels.size()) << c.name;
        for (size_t i = 0; i < texels.size(); ++i)
            EXPECT_TRUE(TestSupport::ColourNear(texels[i], kPixels[i], c.tolerance))
                << c.name << " texel " << i;
        // A 3 x 2 image halves to 1 x 1, which makes two levels.
        EXPECT_EQ(m.GetTexture()->GetD3DTexture()->GetLevelCount(), 2u) << "the full chain";
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(TextureTest, FilesThatCannotBeLoadedClearTheNameAndSaySo)
{
    // Each path fails in its own way: nothing there, a folder, a pipe, and a file that starts like
    // a PNG but ends after seven bytes. The first three must fail as files that cannot be opened,
    // the last as one that cannot be decoded. Opening a pipe for reading normally waits for a
    // writer, so the guard is there to notice a load that hangs on it.
    std::filesystem::create_directory(folder_ / "folder.png");
    TestSupport::FifoGuard fifo(folder_ / "pipe.png");
    RenderTest::WriteBytes(folder_ / "damaged.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    const struct
    {
        std::string path;
        const char* message;
    } cases[] = {
        {Path("missing.png"), "Unable to open file: '%s'."},
        {Path("folder.png"), "Unable to open file: '%s'."},
        {Path("pipe.png"), "Unable to open file: '%s'."},
        {Path("damaged.png"), "Unable to read texture: '%s'."},
    };
    for (const auto& c : cases)
    {
        messages_.Clear();
        Texture2Material m;
        m.SetTextureName(c.path.c_str());
        m.SetTexture1Name(c.path.c_str());
        // With stage 1 in use both names are loaded, which is why two messages are expected below.
        m.SetUseStage1(true);
        EXPECT_EQ(Draw(m), nullptr) << c.path;
        EXPECT_EQ(m.GetTexture1(), nullptr);
        EXPECT_TRUE(m.GetTextureName().GetAbsolute().IsEmpty()) << c.path;
        EXPECT_TRUE(m.GetTextureName().GetRelative().IsEmpty());
        EXPECT_TRUE(m.GetTexture1Name().GetAbsolute().IsEmpty());
        ASSERT_EQ(messages_.Messages().size(), 2u) << "one for each texture";
        EXPECT_EQ(messages_.Messages()[0].text, CString::Formatted(c.message, c.path.c_str()));
        EXPECT_EQ(messages_.Messages()[0].caption, "Texture");
        // The load is not tried again.
        Draw(m);
        // The failed load cleared the names, so a second draw has nothing to load. Without that, a
        // bad file would bring up its message on every frame.
        EXPECT_EQ(messages_.Messages().size(), 2u);
        EXPECT_EQ(Device()->GetState().textures[0], nullptr);
    }
    // Failed loads must not leave empty textures in the manager's list.
    EXPECT_EQ(Manager().GetTextures().GetCount(), 0);
    EXPECT_FALSE(fifo.WasRescued()) << "a FIFO was waited on";
}

TEST_F(TextureTest, NamesFromWindowsDocumentsFindTheirFilesInAnyCase)
{
    std::filesystem::create_directories(folder_ / "Textures" / "Smoke");
    RenderTest::WriteImage(folder_ / "Textures" / "Smoke" / "Puff.PNG", ImageKind::Png, 3, 2,
                           kPixels);
    TextureMaterial m;
    // The temporary folder keeps its real spelling, while the rest has backslashes and the wrong
    // case, as a document saved on Windows may have.
    const std::string windowsName = folder_.Path().string() + "\\TEXTURES\\smoke\\puff.png";
    m.SetTextureName(windowsName.c_str());
    EXPECT_EQ(TopLevel(Draw(m)), kPixels);
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(ResolveFilePathNoCase(windowsName.c_str()),
              CString((folder_ / "Textures" / "Smoke" / "Puff.PNG").string()));
    // An exact match wins over one that differs in case.
    RenderTest::WriteImage(folder_ / "Textures" / "Smoke" / "puff.png", ImageKind::Png, 1, 1,
                           {0xFF000000u});
    EXPECT_EQ(ResolveFilePathNoCase((folder_ / "Textures" / "Smoke" / "puff.png").string().c_str()),
              CString((folder_ / "Textures" / "Smoke" / "puff.png").string()));
    // A path that matches nothing still comes back with its backslashes turned into slashes.
    EXPECT_EQ(ResolveFilePathNoCase("/no/such\\file.png"), "/no/such/file.png");
}

TEST_F(TextureTest, ChangingTheTextureNameReleasesTheTextureAndTheNextDrawLoadsTheNewOne)
{
    TextureMaterial m;
    m.SetTextureName(Write("a.png", ImageKind::Png).c_str());
    ASSERT_NE(Draw(m), nullptr);
    EXPECT_EQ(Manager().GetTextures().GetCount(), 1);

    // One pixel of a new colour, so that the old texture cannot be mistaken for the new one in
    // size or content.
    RenderTest::WriteImage(folder_ / "b.png", ImageKind::Png, 1, 1, {0xFF123456u});
    PLib::RelativeFileName next;
    next.SetAbsolute(Path("b.png").c_str(), false);
    PLib::Property* name = m.FindProperty("Texture");
    ASSERT_NE(name, nullptr);
    // The name is changed through the property, the way an editor would do it, and this route must
    // release the texture just as the setter does.
    ASSERT_TRUE(name->SetValue(&next, nullptr));
    EXPECT_EQ(m.GetTexture(), nullptr) << "released at once";
    EXPECT_EQ(Manager().GetTextures().GetCount(), 0);
    EXPECT_EQ(TopLevel(Draw(m)), std::vector<uint32_t>{0xFF123456u});

    // Other properties leave the texture alone.
    uint32_t op = 7;
    ASSERT_TRUE(m.FindProperty("Colour op")->SetValue(&op, nullptr));
    EXPECT_NE(m.GetTexture(), nullptr);
}

TEST_F(TextureTest, MaterialsNeverShareTexturesAndReleaseThemWhenDestroyed)
{
    // One file is named three times, once by the first material and twice by the second, and gives
    // three textures. Since none is shared, each material can release its own without asking who
    // else uses it. The inner block ends both materials while the manager is still alive, so the
    // counts after it show their destructors at work.
    const std::string file = Write("a.png", ImageKind::Png);
    {
        TextureMaterial a;
        Texture2Material b;
        a.SetTextureName(file.c_str());
        b.SetTextureName(file.c_str());
        b.SetTexture1Name(file.c_str());
        b.SetUseStage1(true);
        Draw(a);
        Draw(b);
        EXPECT_EQ(Manager().GetTextures().GetCount(), 3);
        EXPECT_NE(a.GetTexture(), b.GetTexture());
        EXPECT_NE(b.GetTexture(), b.GetTexture1());
    }
    EXPECT_EQ(Manager().GetTextures().GetCount(), 0);
    EXPECT_EQ(Device()->GetLiveResourceCount(), 0u);
}

TEST_F(TextureTest, AnInMemoryImageIsCopiedSoItsMemoryMayGoAtOnce)
{
    TextureMaterial m;
    auto* pixels = new unsigned char[3 * 2 * 4];
    std::memcpy(pixels, kPixels.data(), 3 * 2 * 4);
    // The last argument hands the array over, so the test must not delete it. It comes from new[]
    // and has to be freed to match.
    m.SetMemoryTexture(pixels, 3, 2, 0, true);
    ASSERT_NE(Draw(m), nullptr);
    // Replacing the image frees the owned one (ASan checks) and releases the
    // texture made from it.
    std::vector<uint32_t> other(4, 0xFF00FF00u);
    // This time the memory stays with the caller, which is free to change it after the draw.
    m.SetMemoryTexture(reinterpret_cast<unsigned char*>(other.data()), 2, 2, 1, false);
    EXPECT_EQ(m.GetTexture(), nullptr);
    EXPECT_EQ(TopLevel(Draw(m)), other);
    // The caller's pixels are zeroed before the rebind. Green texels afterwards can come only from
    // a copy taken earlier, as reading the vector again would give zeros.
    other.assign(4, 0);
    Manager().UnbindAll();
    ASSERT_TRUE(Manager().RebindAll());
    EXPECT_EQ(TopLevel(m.GetTexture()), std::vector<uint32_t>(4, 0xFF00FF00u))
        << "rebinding reads the texture's own copy";
}

TEST_F(TextureTest, RebindingAfterALostContextGivesTheSamePixels)
{
    TextureMaterial a;
    TextureMaterial b;
    a.SetTextureName(Write("a.png", ImageKind::Png).c_str());
    b.SetTextureName(Write("b.tga", ImageKind::Tga).c_str());
    const std::vector<uint32_t> before = TopLevel(Draw(a));
    Draw(b);
    // The file and the caller's copies are gone; only the textures' own
    // sources remain.
    std::filesystem::remove(folder_ / "a.png");
    Manager().UnbindAll();
    // Unbinding drops the device's textures but keeps the Texture objects, so the materials'
    // pointers stay valid through a lost context.
    EXPECT_EQ(a.GetTexture()->GetD3DTexture(), nullptr);
    EXPECT_EQ(Device()->GetLiveResourceCount(), 0u);
    ASSERT_TRUE(Manager().RebindAll());
    EXPECT_EQ(TopLevel(a.GetTexture()), before);
    EXPECT_EQ(TopLevel(b.GetTexture()), kPixels);

    // A failure part way releases what was made again before it.
    Manager().UnbindAll();
    Device()->FailNext(Gfx::RecordingDevice::FailPoint::CreateTexture, Gfx::kOutOfVideoMemory, 1);
    EXPECT_FALSE(Manager().RebindAll());
    // A failed rebind leaves no texture bound, so callers see all of them or none.
    EXPECT_EQ(a.GetTexture()->GetD3DTexture(), nullptr);
    EXPECT_EQ(b.GetTexture()->GetD3DTexture(), nullptr);
    EXPECT_EQ(Device()->GetLiveResourceCount(), 0u);
}

TEST_F(TextureTest, TexturesOfADeviceMadeAgainAreMadeAgainToo)
{
    Texture2Material m;
    m.SetTextureName(Write("a.png", ImageKind::Png).c_str());
    m.SetTexture1Name(Write("b.png", ImageKind::Png).c_str());
    m.SetUseStage1(true);
    Draw(m);
    ASSERT_NE(m.GetTexture1(), nullptr);
    // The device and its managers are made again: the material's textures
    // went with the old manager and are made anew at the next draw.
    ASSERT_EQ(d3d_.Init(&window_, 64, 32, nullptr), Gfx::kOk);
    // The material must notice that its pointers belong to the old manager and not use them. Its
    // names are still set, so both textures are loaded again, and the count of 2 is that of the
    // new manager.
    Draw(m);
    ASSERT_NE(m.GetTexture(), nullptr);
    EXPECT_EQ(Manager().GetTextures().GetCount(), 2);
    EXPECT_EQ(TopLevel(m.GetTexture()), kPixels);
    // Killing the device leaves nothing for the material to release.
    d3d_.Kill();
    // The manager is gone by now, so the material may only forget its pointer and must not ask for
    // the texture to be destroyed.
    m.InvalidateTexture();
    EXPECT_EQ(m.GetTexture(), nullptr);
}

TEST_F(TextureTest, TheManagerKeepsOnlyTexturesItCouldMake)
{
    const std::vector<uint8_t> png = RenderTest::EncodeImage(ImageKind::Png, 3, 2, kPixels);
    Texture* t = Manager().CreateTexture(png.data(), static_cast<unsigned>(png.size()));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsFromFile());
    // A PNG cut to five bytes and sizes of zero or less are refused with null, and the count below
    // stays at the one good texture.
    EXPECT_EQ(Manager().CreateTexture(png.data(), 5u), nullptr);
    EXPECT_EQ(Manager().CreateTexture(kPixels.data(), 0, 2, 0), nullptr);
    EXPECT_EQ(Manager().CreateTexture(kPixels.data(), -3, 2, 0), nullptr);
    EXPECT_EQ(Manager().GetTextures().GetCount(), 1);

    // Raw pixels replace the encoded image in the same object, which therefore no longer counts as
    // coming from a file.
    EXPECT_TRUE(Manager().UpdateTexture(t, kPixels.data(), 3, 2, 1));
    EXPECT_FALSE(t->IsFromFile());
    EXPECT_EQ(TopLevel(t), kPixels);
    // A failed update does not keep the old picture: the device texture is gone, but the object
    // stays in the manager's list and still has to be destroyed.
    EXPECT_FALSE(Manager().UpdateTexture(t, png.data(), 4u));
    EXPECT_EQ(t->GetD3DTexture(), nullptr);
    Manager().DestroyTexture(t);
    // Destroying null does nothing, so callers need no check of their own.
    Manager().DestroyTexture(nullptr);
    EXPECT_EQ(Manager().GetTextures().GetCount(), 0);
}

TEST_F(TextureTest, LoadBitmapReadsAnImageIntoColours)
{
    Colour* pixels = nullptr;
    int w = 0;
    int h = 0;
    // The array is allocated by the call and returned through the reference, and the caller frees
    // it with delete[].
    ASSERT_TRUE(TextureManager::LoadBitmapA(Write("a.bmp", ImageKind::Bmp).c_str(), pixels, w, h));
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixels[i].GetValue(), kPixels[static_cast<size_t>(i)]) << i;
    delete[] pixels;
    EXPECT_FALSE(TextureManager::LoadBitmapA(Path("none.bmp").c_str(), pixels, w, h));
    // The pointer still held the freed array before the failing call. It must be set to null so
    // that a caller that deletes it after a failure does not free it twice.
    EXPECT_EQ(pixels, nullptr);
}

} // namespace
