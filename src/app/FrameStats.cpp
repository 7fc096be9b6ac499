/*
 * Turns collected per-frame seconds into minimum, median and p99 in milliseconds, and formats both
 * sample sets as one line.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

// Takes the samples by value because it sorts them; no samples give a summary of zeros.
FrameStats::Summary FrameStats::Summarise(std::vector<double> samples) {
    Summary s;
    s.count = static_cast<int>(samples.size());
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double fraction) {
        size_t n = samples.size();
        // Nearest rank counts from 1: with 10 samples, 0.99 gives ceil(9.9) = 10, the largest, and
        // 0.5 gives the fifth.
        size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(n)));
        return samples[std::clamp<size_t>(index, 1, n) - 1] * 1000.0;
    };
    s.minimum = samples.front() * 1000.0;
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    return s;
}

std::string FrameStats::Report() const {
    Summary interval = Intervals(), work = Work();
    char line[256];
    std::snprintf(line, sizeof(line),
                  "frames %d: frame time min %.2f ms, median %.2f ms, p99 %.2f ms; "
                  "work per frame min %.2f ms, median %.2f ms, p99 %.2f ms",
                  work.count, interval.minimum, interval.median, interval.p99, work.minimum, work.median,
                  work.p99);
    return line;
}

} // namespace app
