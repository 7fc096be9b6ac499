#pragma once
// The console report, followed by a table that sets each project case beside its reference. A case
// runs as "<case>/Project/..." and "<case>/Raw<Library>/..."; the table keeps the fastest repetition of
// each (other work on the machine only ever slows a run down) and prints project, reference and their
// ratio, and the time per item for cases that take a count. Where the same case also ran with a count
// of 0, the table also gives what each item adds: (time - time at 0) / count, the fixed cost of a frame
// left out, which shows whether the cost grows linearly with the count.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Row {
        double project = -1.0; // seconds per iteration; negative: not run
        double reference = -1.0;
        std::string referenceName;
        long long count = 0;
        bool counted = false;
        std::string family; // the key without its count
    };
    std::map<std::string, Row> _rows;
    std::vector<std::string> _order;
};
