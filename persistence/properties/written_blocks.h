#pragma once

namespace ABlockCreator
{
class Writer;
}

namespace Flarion
{

// After a failed write: ends every block opened since the writer stood at
// `depth`, so that the saver's own blocks still close where it expects.
void EndBlocksTo(ABlockCreator::Writer& writer, int depth);

} // namespace Flarion
