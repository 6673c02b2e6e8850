// Draws the three default particle textures of the game materials into the
// folder named on the command line: steam.tga (a soft white puff), smoke.tga
// (a darker puff of lumpy, turbulent smoke) and spark.tga (a small bright star with a hot
// core). Each is 64 x 64 RGBA with straight (not premultiplied) alpha that
// falls to 0 well inside the border, written as uncompressed TGA.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stb_image_write.h>
#include <stb_perlin.h>
#include <string>
#include <system_error>
#include <vector>

namespace
{

constexpr int kSize = 64;

struct Pixel
{
    float r, g, b, a;
};

float Gauss(float r, float sigma)
{
    return std::exp(-(r * r) / (2.0f * sigma * sigma));
}

// 1 in the middle, falling smoothly to 0 at 85 % of the radius, so that
// the quad's edge never shows.
float Window(float r)
{
    const float t = std::clamp((0.85f - r) / 0.35f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Pixel Steam(float u, float v)
{
    const float r = std::sqrt(u * u + v * v);
    const float wisps = 0.85f + 0.15f * stb_perlin_noise3(u * 3.0f, v * 3.0f, 0.5f, 0, 0, 0);
    const float a = Gauss(r, 0.32f) * wisps * Window(r);
    return {250.0f, 250.0f, 255.0f, 255.0f * a};
}

Pixel Smoke(float u, float v)
{
    const float r = std::sqrt(u * u + v * v);
    // Billowing lumps: fractal noise, brought from about -1..1 to 0..1. The
    // noise lattice is turned and shifted so that it lines up with nothing.
    const float nu = 2.3f * (0.866f * u - 0.5f * v) + 11.3f;
    const float nv = 2.3f * (0.5f * u + 0.866f * v) + 7.9f;
    const float lumps =
        std::clamp(0.5f + 0.6f * stb_perlin_fbm_noise3(nu, nv, 0.37f, 2.0f, 0.5f, 5), 0.0f, 1.0f);
    const float a = Gauss(r, 0.4f) * (0.5f + 0.5f * lumps) * Window(r);
    const float grey = 70.0f + 70.0f * lumps;
    return {grey, grey, grey * 0.96f, 255.0f * a};
}

Pixel Spark(float u, float v)
{
    const float r = std::sqrt(u * u + v * v);
    const float core = Gauss(r, 0.07f);
    const float halo = Gauss(r, 0.2f);
    // Four thin rays along the axes, fainter ones along the diagonals.
    const float d1 = (u + v) * 0.70710678f;
    const float d2 = (u - v) * 0.70710678f;
    const float rays = Gauss(v, 0.025f) * std::exp(-std::fabs(u) / 0.22f) +
                       Gauss(u, 0.025f) * std::exp(-std::fabs(v) / 0.22f) +
                       0.5f * (Gauss(d2, 0.02f) * std::exp(-std::fabs(d1) / 0.14f) +
                               Gauss(d1, 0.02f) * std::exp(-std::fabs(d2) / 0.14f));
    const float intensity = std::clamp(core + 0.55f * halo + 0.8f * rays, 0.0f, 1.0f);
    const float a = intensity * Window(r);
    // White-hot at the core, yellow to orange outwards.
    return {255.0f, 170.0f + 85.0f * std::sqrt(core), 60.0f + 195.0f * core, 255.0f * a};
}

uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

bool Write(const std::filesystem::path& file, Pixel (*draw)(float, float))
{
    std::vector<uint8_t> rgba;
    rgba.reserve(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const Pixel p = draw(u, v);
            rgba.push_back(ToByte(p.r));
            rgba.push_back(ToByte(p.g));
            rgba.push_back(ToByte(p.b));
            rgba.push_back(ToByte(p.a));
        }
    }
    stbi_write_tga_with_rle = 0;
    return stbi_write_tga(file.string().c_str(), kSize, kSize, 4, rgba.data()) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "cannot make %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const bool written = Write(folder / "steam.tga", Steam) && Write(folder / "smoke.tga", Smoke) &&
                         Write(folder / "spark.tga", Spark);
    if (!written)
    {
        std::fprintf(stderr, "cannot write the textures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
