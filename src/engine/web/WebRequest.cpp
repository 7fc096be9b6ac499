/*
 * Ends a request once, through Finish, whether it completed or was aborted; later calls return
 * early.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebSystem.h"

namespace engine {

WebRequest::WebRequest(WebRequestOptions options, uint64_t id, WebSystem* system)
    : _options(std::move(options)), _id(id), _system(system) {}

void WebRequest::Abort() {
    if (_done) return;
    // Finish clears _system, so the pointer is kept for Forget.
    WebSystem* system = _system;
    WebResponse response;
    response.errorKind = WebErrorKind::Network;
    response.error = "aborted";
    _aborted = true;
    Finish(std::move(response), false);
    if (system) system->Forget(_id);
}

void WebRequest::Finish(WebResponse response, bool notify) {
    if (_done) return;
    _response = std::move(response);
    _done = true;
    _system = nullptr;
    // Raised last, so handlers already see the response and IsDone.
    if (notify) completed.Raise(*this);
}

} // namespace engine
