#pragma once
// Frame times for --stats: the time between frame starts, which says whether the game holds its
// rate, and the time each frame's work took (events, world frame, drawing, buffer swap).

#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    struct Summary {
        int count = 0;
        double minimum = 0.0, median = 0.0, p99 = 0.0; // milliseconds
    };

    void AddInterval(double seconds) { _intervals.push_back(seconds); }
    void AddWork(double seconds) { _work.push_back(seconds); }
    Summary Intervals() const { return Summarise(_intervals); }
    Summary Work() const { return Summarise(_work); }
    // One line for the console.
    std::string Report() const;

    // Nearest-rank percentiles of the samples (seconds), in milliseconds.
    static Summary Summarise(std::vector<double> samples);

private:
    std::vector<double> _intervals;
    std::vector<double> _work;
};

} // namespace app
