/*
 * Gathers benchmark runs into rows while they are reported, then prints the rows as one table at
 * the end. ReportRuns takes the side out of each run's name so that both sides of a case land in
 * the same entry of _rows, and _order remembers the order in which the entries first appeared.
 * Finalize reads both, so it can show only what earlier ReportRuns calls stored.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// An empty name gives no parts, and a trailing slash adds no empty part.
std::vector<std::string> Split(const std::string& name) {
    std::vector<std::string> parts;
    std::stringstream in(name);
    std::string part;
    while (std::getline(in, part, '/'))
        parts.push_back(part);
    return parts;
}

// Negative seconds mean "not measured" and give a dash, as does a difference that came out below
// zero. 0.00025 s gives "250.00 us".
std::string Time(double seconds) {
    char text[32];
    if (seconds < 0.0) return "-";
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as the mean are not repetitions and must not compete for the fastest
        // time. The iterations test also keeps the division below from dividing by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
        // The name without "/repeats:..." and other run settings.
        std::vector<std::string> parts = Split(run.run_name.function_name);
        if (!run.run_name.args.empty())
            for (const std::string& arg : Split(run.run_name.args))
                parts.push_back(arg);
        std::string key, side, family;
        long long count = 0;
        bool counted = false;
        for (const std::string& part : parts) {
            // "Fall/Project" and "Fall/RawBullet", both with argument 100, give the key
            // "Fall/100", the family "Fall" and the count 100; only the side differs.
            if (part == "Project" || part.rfind("Raw", 0) == 0) {
                side = part;
                continue;
            }
            if (!part.empty() && std::all_of(part.begin(), part.end(), ::isdigit)) {
                count = std::stoll(part);
                counted = true;
            } else {
                family += (family.empty() ? "" : "/") + part;
            }
            key += (key.empty() ? "" : "/") + part;
        }
        if (side.empty()) continue;
        auto [it, fresh] = _rows.try_emplace(key);
        if (fresh) _order.push_back(key);
        Row& row = it->second;
        row.count = count;
        row.counted = counted;
        row.family = family;
        double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
        double& slot = side == "Project" ? row.project : row.reference;
        if (side != "Project") row.referenceName = side.substr(3);
        // A negative slot is still unfilled, so the first time goes in whatever its size; later
        // ones must be shorter.
        if (slot < 0.0 || perIteration < slot) slot = perIteration;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (_rows.empty()) return;
    std::FILE* out = stdout;
    // The pointers into _rows stay valid: a std::map does not move its nodes when it grows.
    std::map<std::string, const Row*> bases;
    for (const auto& [key, row] : _rows)
        if (row.counted && row.count == 0) bases[row.family] = &row;
    std::fprintf(out, "\n%-34s %12s %12s %7s %12s %12s %12s %12s  %s\n", "case (fastest repetition)",
                 "project", "reference", "ratio", "project/item", "ref/item", "added/item", "ref added",
                 "reference");
    for (const std::string& key : _order) {
        const Row& r = _rows[key];
        std::string addedProject, addedReference;
        // With 1.2 ms at count 100 and 0.2 ms at count 0, each item adds 1.0 ms / 100 = 10.00 us,
        // while the plain time per item is 12.00 us. Without a count-0 row these cells stay blank;
        // a side that did not run gives a dash.
        if (auto base = bases.find(r.family); r.count > 0 && base != bases.end()) {
            const Row& b = *base->second;
            auto added = [&](double total, double empty) {
                return total < 0 || empty < 0 ? Time(-1)
                                              : Time((total - empty) / static_cast<double>(r.count));
            };
            addedProject = added(r.project, b.project);
            addedReference = added(r.reference, b.reference);
        }
        std::string ratio = "-";
        if (r.project > 0.0 && r.reference > 0.0) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", r.project / r.reference);
            ratio = text;
        }
        std::string perProject = r.count > 0 ? Time(r.project < 0 ? -1 : r.project / r.count) : "";
        std::string perReference = r.count > 0 ? Time(r.reference < 0 ? -1 : r.reference / r.count) : "";
        std::fprintf(out, "%-34s %12s %12s %7s %12s %12s %12s %12s  %s\n", key.c_str(),
                     Time(r.project).c_str(), Time(r.reference).c_str(), ratio.c_str(), perProject.c_str(),
                     perReference.c_str(), addedProject.c_str(), addedReference.c_str(),
                     r.referenceName.c_str());
    }
    std::fflush(out);
}
