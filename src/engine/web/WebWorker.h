#pragma once
// The transfers of one world, run by libcurl's multi interface on a thread of its own. The thread
// starts with the first transfer and is joined when the worker is destroyed; transfers still
// running then are dropped without a result. Start, Cancel and TakeFinished are for the main thread;
// the thread touches only what they hand over under the lock.

#include "engine/web/WebRequestOptions.h"
#include "engine/web/WebResponse.h"

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WebWorker {
public:
    struct Finished {
        uint64_t id = 0;
        WebResponse response;
    };

    WebWorker();
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    // The options must already be checked (http or https, valid header fields).
    void Start(uint64_t id, WebRequestOptions options);
    // A cancelled transfer gives no result; cancelling one that already ended does nothing.
    void Cancel(uint64_t id);
    // The transfers that ended since the last call, in the order they ended.
    std::vector<Finished> TakeFinished();

    // Bodies larger than this end in a data error.
    static constexpr size_t MaxBodyBytes = 32u * 1024u * 1024u;

private:
    struct Transfer;
    struct Incoming {
        uint64_t id = 0;
        WebRequestOptions options;
    };

    void Run();
    void Wake();

    std::mutex _mutex;
    bool _stop = false;
    std::vector<Incoming> _toStart;
    std::vector<uint64_t> _toCancel;
    std::vector<Finished> _finished;
    void* _multi = nullptr; // CURLM, kept out of the header
    std::thread _thread;
};

} // namespace engine
