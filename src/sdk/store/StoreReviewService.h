#pragma once
// Stand-in for the store's in-app review service. A review ticket is asked for ahead of time; a
// ticket launches the review sheet once, and the sheet's end says nothing about what the user did
// (the store never tells whether a rating was left). The store app also opens the app's own page
// from a "market://details?id=<package>" address. One instance per process, like the store app on
// the device. Thread-safe; requests end on the service's own thread after the scenario's latency.

#include "sdk/analytics/TaskThread.h"
#include "sdk/common/StandInService.h"
#include "sdk/store/StoreOperation.h"
#include "sdk/store/StoreReviewScenario.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// A ticket for one review sheet.
struct ReviewInfo {
    std::uint64_t id = 0;
};
using ReviewInfoOperation = StoreOperation<ReviewInfo>;
using ReviewFlowOperation = StoreOperation<std::monostate>;

class StoreReviewService : public StandInService<StoreReviewScenario> {
public:
    static StoreReviewService& Get();

    // Uses StoreReviewScenario::FileName in `dataDir` when it is there; false when absent or bad.
    bool LoadScenario(const std::filesystem::path& dataDir);

    std::shared_ptr<ReviewInfoOperation> RequestReviewFlow();
    // Shows the review sheet; fails at once for a ticket that came from no request or was used.
    std::shared_ptr<ReviewFlowOperation> LaunchReviewFlow(const ReviewInfo& info);
    // The store app opens the page at a "market://details?id=" address; false for anything else.
    bool OpenStorePage(const std::string& url);

    // What happened so far; for tests.
    int TicketRequests() const;
    int SheetsShown() const;
    std::vector<std::string> StorePagesOpened() const;

    // Back to the default scenario with nothing asked; pending requests never end. Not from the
    // service's thread; for tests.
    void Reset();
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    StoreReviewService() = default;
    void Later(std::function<void()> job);

    std::uint64_t _nextTicket = 0;
    std::set<std::uint64_t> _unusedTickets;
    int _ticketRequests = 0;
    int _sheetsShown = 0;
    std::vector<std::string> _storePages;
    std::atomic<std::uint64_t> _generation{1};
    TaskThread _thread{"Store review service thread"};
};

} // namespace sdk
