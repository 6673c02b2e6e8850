#pragma once

#include <cstddef>
#include <vector>

#include "railixfx/particle.h"

// The live particles of an emitter, oldest first, side by side in memory.
// New particles go to the end; the simulation removes the dead ones by
// moving the survivors down in order, so the list stays in emission order
// and the drawing walks it front to back without a pointer chase.
//
// The storage only ever grows: a slot freed by a dead particle or by Clear
// is taken by the next new particle, and once the list has reached the
// largest count it has held, nothing is allocated any more.
class ParticleList
{
public:
    // The most particles one list holds; Append is not called beyond it.
    static constexpr int kMaxCount = 4000000;

    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // The particles the storage holds before it must grow.
    int GetCapacity() const { return static_cast<int>(storage_.size()); }

    const Particle& operator[](int i) const { return storage_[static_cast<size_t>(i)]; }
    Particle& operator[](int i) { return storage_[static_cast<size_t>(i)]; }
    const Particle* begin() const { return storage_.data(); }
    const Particle* end() const { return storage_.data() + count_; }
    Particle* begin() { return storage_.data(); }
    Particle* end() { return storage_.data() + count_; }

    // A slot at the end for a new particle, which the caller fills in
    // whole.
    Particle& Append()
    {
        if (count_ == GetCapacity())
            Grow();
        return storage_[static_cast<size_t>(count_++)];
    }
    // Keeps the first `count` particles; the rest of the slots stay for
    // reuse.
    void Truncate(int count) { count_ = count; }
    // Lets every particle go; the storage stays.
    void Clear() { count_ = 0; }

private:
    void Grow();

    std::vector<Particle> storage_;
    int count_ = 0;
};
