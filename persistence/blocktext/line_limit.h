#pragma once

namespace ABlockCreator
{

// The reader takes lines into a buffer of this size, so a line holds at most
// kMaxLineLength characters; a longer one reads back as several lines. The
// writer refuses anything that would make a line longer.
inline constexpr int kLineBufferSize = 16384;
inline constexpr int kMaxLineLength = kLineBufferSize - 1;

} // namespace ABlockCreator
