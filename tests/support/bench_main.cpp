// The main of every benchmark program (see test_locale.h for its locale).
// The smoke runs run in a comma locale; their arguments are written without
// a decimal point, so that the benchmark library reads them in any locale.
#include <benchmark/benchmark.h>

#include "tests/support/test_locale.h"

int main(int argc, char** argv)
{
    TestSupport::SetProgramLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
