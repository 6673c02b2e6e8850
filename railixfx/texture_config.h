#pragma once

#include <string_view>

#include "platform/cstring.h"
#include "railixfx/kuid.h"

// What a game texture's config.txt says, as far as the editor cares: the
// top-level entries `kind` (which must be "texture"), `kuid`, `subblend` and
// `subrotation`. Keys are matched whole (`kuid` is not `kuid-table`), the
// first entry of a key counts, and tabs separate keys from values as spaces
// do.
struct TextureConfig
{
    KUID kuid;
    // The texture asks for a second pass.
    bool subBlend = false;
    // The second pass's rotation speed in degrees per second, when given.
    bool hasSubRotation = false;
    float subRotation = 0.0f;
};

enum class TextureConfigResult
{
    Read,
    // No regular file that could be read.
    CannotOpen,
    // `kind` is missing or not "texture" (in any case).
    NotATexture,
    // No `kuid` entry.
    NoKUID,
    // `kuid` is not of the form ParseConfigKUID reads.
    InvalidKUID,
};

// Fills `config` only when the result is Read.
TextureConfigResult ReadTextureConfig(const CString& path, TextureConfig& config);
// The same for the file's text (never CannotOpen).
TextureConfigResult ParseTextureConfig(std::string_view text, TextureConfig& config);
