/*
 * Plays the store's review flow in two steps: a request hands out a numbered ticket, and a launch
 * uses that ticket up and counts a shown sheet. Both return an operation at once and finish it in
 * a job that Later puts on the service thread, except that an unknown ticket fails immediately.
 * Tickets, counters and opened pages share _mutex, and a generation number keeps jobs from before
 * a Reset from acting on the new state.
 */
#include "sdk/store/StoreReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace sdk {

namespace {
constexpr std::string_view StorePagePrefix = "market://details?id=";
}

StoreReviewService& StoreReviewService::Get() {
    static StoreReviewService service;
    // Adds the reset hook once, on the first Get().
    static const bool registered =
        (engine::StaticState::AddReset("sdk.StoreReviewService", [] { service.Reset(); }), true);
    (void)registered;
    return service;
}

bool StoreReviewService::LoadScenario(const std::filesystem::path& dataDir) {
    // True only when a file was read; an absent file gives false just as a bad one does.
    return ReadScenarioFile(dataDir / StoreReviewScenario::FileName) == ScenarioFile::Read;
}

std::shared_ptr<ReviewInfoOperation> StoreReviewService::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewInfoOperation>();
    {
        std::lock_guard lock(_mutex);
        ++_ticketRequests;
    }
    // The job shares ownership of the operation, so it can finish even if the caller has let go.
    // It reads the failure settings when it runs, so a scenario changed during the wait decides
    // the outcome.
    Later([this, operation] {
        std::unique_lock lock(_mutex);
        if (!_scenario.storeInstalled) {
            lock.unlock();
            operation->Fail(StoreUpdateError::StoreNotFound);
        } else if (_scenario.requestFails) {
            lock.unlock();
            operation->Fail(StoreUpdateError::InternalError);
        } else {
            // Ids start at 1, so a default ReviewInfo with id 0 matches no ticket. The ticket is
            // stored before Complete publishes it, so a caller that launches at once finds it in
            // the set.
            ReviewInfo info{++_nextTicket};
            _unusedTickets.insert(info.id);
            lock.unlock();
            operation->Complete(info);
        }
    });
    return operation;
}

std::shared_ptr<ReviewFlowOperation> StoreReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewFlowOperation>();
    {
        // The erase is both the check and the use, under one lock: if two threads launch ticket 1,
        // one erases it and goes on, the other erases nothing and gets InvalidRequest without
        // waiting. A launch that later fails doesn't give the ticket back.
        std::lock_guard lock(_mutex);
        // A ticket launches one sheet at most, whatever becomes of it.
        if (_unusedTickets.erase(info.id) == 0) {
            operation->Fail(StoreUpdateError::InvalidRequest);
            return operation;
        }
    }
    Later([this, operation] {
        std::unique_lock lock(_mutex);
        if (_scenario.launchFails) {
            lock.unlock();
            operation->Fail(StoreUpdateError::InternalError);
            return;
        }
        ++_sheetsShown;
        lock.unlock();
        operation->Complete({});
    });
    return operation;
}

bool StoreReviewService::OpenStorePage(const std::string& url) {
    // Searching back from position 0 can match only at the start, so this is a prefix test. The
    // prefix alone, with no package after it, is refused too.
    if (url.rfind(StorePagePrefix, 0) != 0 || url.size() == StorePagePrefix.size()) {
        engine::Log::Warning("StoreReviewService: the store opens no page at '", url, "'");
        return false;
    }
    std::lock_guard lock(_mutex);
    // With no store installed nothing is recorded, and no warning is logged.
    if (!_scenario.storeInstalled) return false;
    _storePages.push_back(url);
    return true;
}

int StoreReviewService::TicketRequests() const {
    std::lock_guard lock(_mutex);
    return _ticketRequests;
}

int StoreReviewService::SheetsShown() const {
    std::lock_guard lock(_mutex);
    return _sheetsShown;
}

std::vector<std::string> StoreReviewService::StorePagesOpened() const {
    std::lock_guard lock(_mutex);
    return _storePages;
}

void StoreReviewService::Later(std::function<void()> job) {
    // The generation is noted when the job is queued and compared when it runs. A job queued at 1
    // that starts after a Reset has made it 2 does nothing, and its operation stays unfinished.
    const std::uint64_t generation = _generation.load();
    const auto delay = std::chrono::milliseconds(Scenario().latencyMs);
    _thread.Schedule(delay, [this, generation, job = std::move(job)] {
        if (generation == _generation.load()) job();
    });
}

void StoreReviewService::Reset() {
    // Raised before the queue is cleared, so a job already taken off the queue but not yet past
    // its generation check is skipped as well.
    _generation.fetch_add(1);
    _thread.Clear();
    std::lock_guard lock(_mutex);
    _scenario = {};
    _nextTicket = 0;
    _unusedTickets.clear();
    _ticketRequests = 0;
    _sheetsShown = 0;
    _storePages.clear();
}

bool StoreReviewService::WaitIdle(std::chrono::milliseconds timeout) {
    return _thread.WaitIdle(timeout);
}

} // namespace sdk
