#pragma once

// Counts every heap allocation made through operator new in the test program
// that links tests/support/allocation_counter.cpp, so tests can prove that a
// path touches the heap no more than it should.
namespace TestSupport
{

long AllocationCount();
// The bytes asked for by those allocations, for readers that must not
// reserve memory on the word of a count in their input.
long long AllocatedBytes();

// Allocations made during the lifetime of the object.
class AllocationScope
{
public:
    AllocationScope() : start_(AllocationCount()), startBytes_(AllocatedBytes()) {}
    long Count() const { return AllocationCount() - start_; }
    long long Bytes() const { return AllocatedBytes() - startBytes_; }

private:
    long start_;
    long long startBytes_;
};

} // namespace TestSupport
