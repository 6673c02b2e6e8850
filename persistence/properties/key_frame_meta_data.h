#pragma once

namespace Flarion
{

// The type ids whose `MetaData` block holds the graph settings of a
// key-framed property; for other ids the block stays empty. The key-frame
// loaders and writers both go by it, so what is written is read back.
constexpr bool HasKeyFrameMetaData(int typeId)
{
    return typeId >= 10 && typeId <= 1017;
}

} // namespace Flarion
