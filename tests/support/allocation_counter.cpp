/*
 * Replaces the global new and delete operators with malloc and free and counts the requests. The
 * totals only grow, as freeing subtracts nothing, so callers compare two readings.
 */
#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace
{
long g_allocations = 0;
long long g_bytes = 0;
} // namespace

long TestSupport::AllocationCount()
{
    return g_allocations;
}

long long TestSupport::AllocatedBytes()
{
    return g_bytes;
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    g_bytes += static_cast<long long>(size);
    // malloc may return null for zero bytes, which would look like a failure, so one byte is
    // requested; the total still counts zero.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return operator new(size);
}

// The library's own nothrow callers (std::stable_sort's buffer) must get
// memory from here too: it goes back through the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    g_bytes += static_cast<long long>(size);
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
