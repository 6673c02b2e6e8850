#include "railixfx/particle_list.h"

#include <algorithm>

namespace
{

// The first step, as the chunks of ten of the other lists.
constexpr size_t kFirstCapacity = 10;

} // namespace

void ParticleList::Grow()
{
    // Doubling keeps the copies of a growing emitter to one per particle on
    // average; the last step stops at the limit.
    const size_t doubled = storage_.empty() ? kFirstCapacity : storage_.size() * 2;
    storage_.resize(std::min(doubled, static_cast<size_t>(kMaxCount)));
}
