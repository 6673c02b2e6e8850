#pragma once

// Counts every heap allocation made through operator new in the test program
// that links tests/support/allocation_counter.cpp, so tests can prove that a
// path touches the heap no more than it should.
namespace TestSupport
{

long AllocationCount();

// Allocations made during the lifetime of the object.
class AllocationScope
{
public:
    AllocationScope() : start_(AllocationCount()) {}
    long Count() const { return AllocationCount() - start_; }

private:
    long start_;
};

} // namespace TestSupport
