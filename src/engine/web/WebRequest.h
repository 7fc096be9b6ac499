#pragma once
// One web request in flight, made by Web::Send (or Get, Post). A sequence can wait for it:
//
//   auto request = Web::Get(url);
//   co_await Wait::Async(request);
//   if (request->Response().success) ...
//
// It completes on the main thread, at the start of a frame. Main thread only.

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/web/WebRequestOptions.h"
#include "engine/web/WebResponse.h"

#include <cstdint>

namespace engine {

class WebSystem;

class WebRequest final : public AsyncOperation {
public:
    WebRequest(WebRequestOptions options, uint64_t id, WebSystem* system);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const override { return _done; }
    uint64_t Id() const { return _id; }
    const WebRequestOptions& Options() const { return _options; }
    // How it ended; empty until IsDone.
    const WebResponse& Response() const { return _response; }
    bool Aborted() const { return _aborted; }

    // Stops the transfer. The request is done at once with a network error "aborted", and `completed`
    // is not raised. Nothing happens when it is already done.
    void Abort();

    // Raised once on the main thread when the request completes; never after Abort or after its
    // world is gone. Entries added with an owner are skipped once the owner is destroyed.
    Event<const WebRequest&> completed;

private:
    friend class WebSystem;
    friend class Web;
    void Finish(WebResponse response, bool notify);

    WebRequestOptions _options;
    WebResponse _response;
    uint64_t _id = 0;
    // Cleared when the request is finished or its system goes away.
    WebSystem* _system = nullptr;
    bool _done = false;
    bool _aborted = false;
};

} // namespace engine
