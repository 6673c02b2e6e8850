#pragma once

// A property the fuzzer holds every input to: when it fails, the run stops
// there with the input that broke it (a trap, which the sanitizers and the
// replay report like a crash).
namespace FuzzSupport
{

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace FuzzSupport
