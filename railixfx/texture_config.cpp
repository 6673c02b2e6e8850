#include "railixfx/texture_config.h"

#include <cmath>
#include <string>
#include <string_view>

#include "persistence/blocktext/line_limit.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "railixfx/content_file.h"

namespace
{

// The block reader takes a space as the end of a key and keeps a line to its
// buffer; these files are written by hand, with tabs, and have no use for
// lines that long. Each line keeps its key and as much of its value as the
// reader holds, so that nothing of a long line reads back as an entry of
// its own.
std::string PrepareText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        for (char& c : line)
            if (c == '\t')
                c = ' ';
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.size() > static_cast<size_t>(ABlockCreator::kMaxLineLength))
            line.resize(static_cast<size_t>(ABlockCreator::kMaxLineLength));
        out += line;
        out += '\n';
    }
    return out;
}

// Leaves the reader on the value of the first top-level entry whose key is
// exactly `key`.
bool FindEntry(ABlockCreator::Reader& reader, std::string_view key)
{
    reader.Rewind();
    CString found;
    while (reader.ReadKey(found))
        if (found.view() == key)
            return true;
    return false;
}

} // namespace

TextureConfigResult ReadTextureConfig(const CString& path, TextureConfig& config)
{
    std::string text;
    if (!ReadContentFile(path, text))
        return TextureConfigResult::CannotOpen;
    return ParseTextureConfig(text, config);
}

TextureConfigResult ParseTextureConfig(std::string_view text, TextureConfig& config)
{
    ABlockCreator::MemoryInputStream stream(PrepareText(text));
    ABlockCreator::Reader reader(&stream);

    CString value;
    if (!FindEntry(reader, "kind") || !reader.StringValue(value) ||
        value.CompareNoCase("texture") != 0)
        return TextureConfigResult::NotATexture;
    if (!FindEntry(reader, "kuid") || !reader.StringValue(value))
        return TextureConfigResult::NoKUID;
    if (!ParseConfigKUID(value, config.kuid))
        return TextureConfigResult::InvalidKUID;

    int subBlend = 0;
    config.subBlend = FindEntry(reader, "subblend") && reader.IntValue(subBlend) && subBlend != 0;
    float rotation = 0.0f;
    // A speed that is not finite would turn the texture matrix into NaN.
    config.hasSubRotation =
        FindEntry(reader, "subrotation") && reader.FloatValue(rotation) && std::isfinite(rotation);
    config.subRotation = config.hasSubRotation ? rotation : 0.0f;
    return TextureConfigResult::Read;
}
