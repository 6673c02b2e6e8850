/*
 * Keeps the total, worst and number of frame times, and formats their mean and worst as text.
 */
#include "cli/stage_timer.h"

#include "platform/cstring.h"

namespace Cli
{

void StageTimer::Add(double milliseconds)
{
    total_ += milliseconds;
    // The times 2, 5 and 3 leave 5 here, with a mean of 10 / 3.
    if (count_ == 0 || milliseconds > worst_)
        worst_ = milliseconds;
    ++count_;
}

std::string StageLine(const char* name, const StageTimer& timer)
{
    return CString::Formatted("%s: mean %.3f ms, worst %.3f ms per frame", name, timer.GetMean(),
                              timer.GetWorst())
        .str();
}

} // namespace Cli
