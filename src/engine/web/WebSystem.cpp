/*
 * Gives each request an id, checks its options and either passes them to the worker or queues a
 * refusal, so that both outcomes come back through OnInput. The pending map holds a shared
 * reference to a request until it is completed, forgotten or aborted by the destructor. A result
 * whose id has left the map is dropped.
 */
#include "engine/web/WebSystem.h"

#include "engine/core/Log.h"
#include "engine/web/Web.h"

#include <cmath>
#include <exception>

namespace engine {

WebSystem::~WebSystem() {
    _worker.reset(); // joins the thread; nothing it still held is reported
    // Moved out first, so a Forget call made while a request finishes works on the member map and
    // not on the one being walked.
    auto pending = std::move(_pending);
    for (auto& [id, request] : pending) {
        WebResponse response;
        response.errorKind = WebErrorKind::Network;
        response.error = "aborted: the world was closed";
        request->_aborted = true;
        request->Finish(std::move(response), false);
    }
}

std::string WebSystem::Problem(const WebRequestOptions& options) {
    if (!Web::IsWebAddress(options.url)) return "only http and https addresses can be requested";
    for (const auto& [name, value] : options.headers) {
        if (!WebHeaders::IsValidName(name)) return "the header name '" + name + "' is not a valid field name";
        // The value itself is not logged: header values may be credentials.
        if (!WebHeaders::IsValidValue(value))
            return "the value of header '" + name + "' holds a line break or NUL";
    }
    // The negated comparison also refuses NaN, for which "> 0" is false; isfinite rules out
    // infinity, which has no value in milliseconds.
    if (!(options.timeoutSeconds > 0.0f) || !std::isfinite(options.timeoutSeconds))
        return "the time-out must be a number of seconds above 0";
    return {};
}

std::shared_ptr<WebRequest> WebSystem::Send(WebRequestOptions options) {
    uint64_t id = ++_nextId;
    std::string problem = Problem(options);
    auto request = std::make_shared<WebRequest>(std::move(options), id, this);
    _pending.emplace(id, request);
    // A refused request stays pending until the next OnInput, so the caller holds the returned
    // pointer before the request completes.
    if (!problem.empty()) {
        Log::Error("Web request to '", request->Options().url, "' refused: ", problem);
        WebWorker::Finished refused;
        refused.id = id;
        refused.response.errorKind = WebErrorKind::Network;
        refused.response.error = "refused: " + problem;
        _refused.push_back(std::move(refused));
        return request;
    }
    if (!_worker) _worker = std::make_unique<WebWorker>();
    _worker->Start(id, request->Options());
    return request;
}

void WebSystem::Forget(uint64_t id) {
    if (_worker) _worker->Cancel(id);
    _pending.erase(id);
}

void WebSystem::OnInput() {
    std::vector<WebWorker::Finished> finished;
    // The swap empties _refused before callbacks run; a refusal caused by a callback waits for the
    // next frame.
    finished.swap(_refused);
    if (_worker)
        for (auto& f : _worker->TakeFinished())
            finished.push_back(std::move(f));
    for (auto& f : finished) {
        auto it = _pending.find(f.id);
        if (it == _pending.end()) continue; // aborted meanwhile
        // The local pointer keeps the request alive through its callback, although its map entry
        // is already gone.
        std::shared_ptr<WebRequest> request = std::move(it->second);
        _pending.erase(it);
        // A failing callback must not keep the others from their answers.
        try {
            request->Finish(std::move(f.response), true);
        } catch (const std::exception& e) {
            Log::Error("Callback of the web request to '", request->Options().url, "' failed: ", e.what());
        } catch (...) {
            Log::Error("Callback of the web request to '", request->Options().url, "' failed");
        }
    }
}

} // namespace engine
