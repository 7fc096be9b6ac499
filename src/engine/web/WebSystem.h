#pragma once
// The world's web requests. Transfers run on the worker's thread; finished ones are completed here,
// on the main thread, in the input phase at the start of the frame, so a sequence waiting for one
// resumes in that same frame. When the world goes away, requests still running are aborted without
// callbacks and the worker's thread is joined.

#include "engine/core/WorldSystem.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebWorker.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class WebSystem final : public WorldSystem {
public:
    WebSystem() = default;
    ~WebSystem() override;

    // Starts the request. Options that cannot be sent (not http or https, a bad header field, no
    // time-out) are logged, and the request completes in the next frame with a network error.
    std::shared_ptr<WebRequest> Send(WebRequestOptions options);
    // Requests sent and not yet completed.
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    void OnInput() override;

private:
    friend class WebRequest;
    // Drops an aborted request and cancels its transfer.
    void Forget(uint64_t id);
    // Why the options cannot be sent, or the empty text.
    static std::string Problem(const WebRequestOptions& options);

    std::unique_ptr<WebWorker> _worker; // made with the first transfer
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> _pending;
    std::vector<WebWorker::Finished> _refused;
    uint64_t _nextId = 0;
};

} // namespace engine
