/*
 * Closes a writer's open blocks down to a given depth, stopping early if EndBlock fails.
 */
#include "persistence/properties/written_blocks.h"

#include "persistence/blocktext/writer.h"

namespace Flarion
{

void EndBlocksTo(ABlockCreator::Writer& writer, int depth)
{
    while (writer.GetDepth() > depth && writer.EndBlock())
    {
    }
}

} // namespace Flarion
