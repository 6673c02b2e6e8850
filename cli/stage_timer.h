#pragma once

#include <string>

namespace Cli
{

// The times one stage of the preview loop took, frame by frame.
class StageTimer
{
public:
    void Add(double milliseconds);
    int GetCount() const { return count_; }
    // 0 before the first frame.
    double GetMean() const { return count_ > 0 ? total_ / count_ : 0.0; }
    double GetWorst() const { return worst_; }

private:
    double total_ = 0.0;
    double worst_ = 0.0;
    int count_ = 0;
};

// "NAME: mean 0.123 ms, worst 0.456 ms per frame".
std::string StageLine(const char* name, const StageTimer& timer);

} // namespace Cli
