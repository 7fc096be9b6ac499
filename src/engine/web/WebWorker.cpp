/*
 * Runs HTTP transfers with one curl multi handle on one background thread. Start and Cancel put
 * work into lists under the mutex and wake the thread; Run swaps those lists out, sets up or drops
 * transfers, lets curl move the data and puts results into _finished, where TakeFinished collects
 * them. A Transfer owns the easy handle and the buffers that curl points into, so it must stay at
 * one address until its handle has left the multi. Curl's callbacks fill the response, and
 * Conclude turns the outcome into an error kind.
 */
#include "engine/web/WebWorker.h"

#include "engine/web/Web.h"
#include "engine/web/WebOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>

namespace engine {

namespace {

// Line ends are cut at the back only, where curl leaves them on header lines: " gzip\r\n" gives
// "gzip". The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

void InitCurlOnce() {
    // curl_global_init is not thread-safe; every worker is made on the main thread, once is enough.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

} // namespace

// Curl holds raw pointers to this object, which is why Run keeps it in a unique_ptr: moving that
// into the map leaves the object where it is.
struct WebWorker::Transfer {
    uint64_t id = 0;
    WebRequestOptions options;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    WebResponse response;
    std::string reason; // the reason phrase of the last status line
    long status = 0;    // of the last status line
    bool tooLarge = false;
    std::string refusedRedirect; // the origin of a redirect the options did not allow
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must have left the
    // multi by then; a null list is accepted.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    // Curl calls this for each piece of the body after undoing the content encoding, so the limit
    // counts decoded bytes. A body of exactly 33554432 bytes passes; one byte more ends the
    // transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (t->response.body.size() + bytes > MaxBodyBytes) {
            t->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    // Gets one complete header line per call. A return value other than the line's size ends the
    // transfer, so skipped lines still report their full size.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line = Trim(std::string_view(data, bytes));
        if (line.starts_with("HTTP/")) {
            // A new answer (after a redirect or an interim 100): only the last one's fields count.
            t->response.headers.Clear();
            // For "HTTP/1.1 404 Not Found" first is 8 and second is 12, which gives the code "404"
            // and the reason "Not Found". "HTTP/2 200" has no second space: the code runs to the
            // end and the reason is empty.
            size_t first = line.find(' ');
            size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
            t->reason = second == std::string_view::npos ? "" : std::string(Trim(line.substr(second + 1)));
            // from_chars leaves its target unchanged when it finds no number, so without this
            // reset the status of the previous answer would remain.
            t->status = 0;
            if (first != std::string_view::npos) {
                std::string_view code =
                    line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                            : second - first - 1);
                std::from_chars(code.data(), code.data() + code.size(), t->status);
            }
            return bytes;
        }
        size_t colon = line.find(':');
        // Passes over the blank line that ends the header block and lines with nothing before the
        // colon.
        if (colon == std::string_view::npos || colon == 0) return bytes;
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        // curl follows the redirect once this answer has been read, so it is stopped here, before
        // anything of the request goes to the new address.
        if (t->status >= 300 && t->status < 400 && WebHeaders::SameName(name, "Location") &&
            !t->MayFollow(value))
            return 0; // makes curl stop with a write error
        t->response.headers.Add(std::move(name), std::move(value));
        return bytes;
    }

    // Whether the options allow a redirect to `location`, resolved against the address just asked.
    bool MayFollow(const std::string& location) {
        if (options.redirects == WebRedirects::Follow) return true;
        char* current = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
        // The location is resolved against the current hop but compared with the address first
        // requested, so a chain of redirects has to stay on the original origin. A target that
        // cannot be resolved or read is refused.
        const std::optional<std::string> target =
            WebOrigin::Resolve(current ? current : options.url, location);
        const std::optional<WebOrigin> to = target ? WebOrigin::Of(*target) : std::nullopt;
        const std::optional<WebOrigin> from = WebOrigin::Of(options.url);
        if (to && from && *to == *from) return true;
        // Conclude takes a non-empty text as the sign of a refusal, so it is filled even when the
        // target has no readable origin.
        refusedRedirect = to ? to->ToString() : "an address that cannot be read";
        return false;
    }

    // Curl copies the address and the certificate path, but uses the error buffer, the header list
    // and the POST body in place; these therefore live in the Transfer. False means that curl gave
    // no handle.
    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for time-outs, which do not suit a process with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // At least 1 ms, because curl takes 0 as no time-out: 0.0004 s would round to 0 and
        // becomes 1, while 2.5 s becomes 2500.
        long timeoutMs = std::max(1L, std::lround(static_cast<double>(options.timeoutSeconds) * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding this libcurl can undo
        const std::string authorities = Web::CertificateAuthorities();
        if (!authorities.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, authorities.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (options.method == WebMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets the body hold NUL bytes; without it curl would measure the
            // text up to the first one.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.data());
        }
        for (const auto& [name, value] : options.headers) {
            // "Name;" is curl's way to send a field with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            headerList = curl_slist_append(headerList, line.c_str());
        }
        // No "Expect: 100-continue" round trip before large bodies.
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        return true;
    }

    // The order of the tests matters: a refused redirect and an oversized body both reach curl as
    // a write error, so their own marks are tested before the general failure branch. A 404 whose
    // body is too large ends as a data error, since code is then not CURLE_OK. r.code keeps the
    // last status received even when the transfer failed afterwards.
    void Conclude(CURLcode code) {
        WebResponse& r = response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.code = status;
        if (!refusedRedirect.empty()) {
            r.errorKind = WebErrorKind::Network;
            r.error = "the redirect to another origin (" + refusedRedirect + ") was refused";
        } else if (code == CURLE_OK && status >= 400) {
            r.errorKind = WebErrorKind::Http;
            r.error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
        } else if (code == CURLE_OK) {
            r.success = true;
        } else if (tooLarge) {
            r.errorKind = WebErrorKind::Data;
            r.error = "the answer is larger than " + std::to_string(MaxBodyBytes) + " bytes";
        } else {
            r.errorKind = code == CURLE_BAD_CONTENT_ENCODING ? WebErrorKind::Data : WebErrorKind::Network;
            // The buffer holds the more detailed text; the general one for the code serves when
            // curl left the buffer empty.
            r.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        }
    }
};

WebWorker::WebWorker() {
    InitCurlOnce();
    _multi = curl_multi_init();
}

// Wake ends a poll in progress, so the join need not wait for its one-second limit. The multi is
// freed after the join because Run uses it until its last step.
WebWorker::~WebWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    Wake();
    if (_thread.joinable()) _thread.join();
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

// The work is queued before the thread is made, so the first pass of Run already finds it.
void WebWorker::Start(uint64_t id, WebRequestOptions options) {
    {
        std::lock_guard lock(_mutex);
        _toStart.push_back({id, std::move(options)});
    }
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    Wake();
}

// A result already in _finished stays there; WebSystem::OnInput drops it because Forget has
// removed the id from its map.
void WebWorker::Cancel(uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        _toCancel.push_back(id);
    }
    Wake();
}

std::vector<WebWorker::Finished> WebWorker::TakeFinished() {
    std::lock_guard lock(_mutex);
    std::vector<Finished> out;
    out.swap(_finished);
    return out;
}

// Curl allows this call from another thread. A wake-up that comes between two polls ends the next
// one at once, so newly queued work is not left waiting.
void WebWorker::Wake() {
    if (_multi) curl_multi_wakeup(Multi(_multi));
}

void WebWorker::Run() {
    CURLM* multi = Multi(_multi);
    std::map<uint64_t, std::unique_ptr<Transfer>> running;
    auto drop = [multi](Transfer& t) { curl_multi_remove_handle(multi, t.easy); };

    for (;;) {
        // The lock covers just the swap; the slow work with curl runs without it and does not hold
        // up the main thread.
        std::vector<Incoming> toStart;
        std::vector<uint64_t> toCancel;
        {
            std::lock_guard lock(_mutex);
            if (_stop) break;
            toStart.swap(_toStart);
            toCancel.swap(_toCancel);
        }
        // Starts come before cancels: a request started and cancelled within one pass is then
        // found in running and dropped. The other way round it would run on with its cancel
        // already used up.
        for (Incoming& in : toStart) {
            auto t = std::make_unique<Transfer>();
            t->id = in.id;
            t->options = std::move(in.options);
            // A handle that failed here never joined the multi, so the Transfer can be destroyed
            // without drop.
            if (!t->Prepare() || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->response.errorKind = WebErrorKind::Network;
                t->response.error = "the transfer could not be set up";
                std::lock_guard lock(_mutex);
                _finished.push_back({t->id, std::move(t->response)});
                continue;
            }
            running.emplace(in.id, std::move(t));
        }
        for (uint64_t id : toCancel) {
            auto it = running.find(id);
            if (it == running.end()) continue;
            drop(*it->second);
            running.erase(it);
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            CURLcode code = msg->data.result; // read before the handle leaves the multi
            uint64_t id = t->id;
            // Conclude still needs the easy handle, and drop has to come before the erase, whose
            // destructor frees that handle. The id was copied because the Transfer is gone after
            // the erase.
            t->Conclude(code);
            drop(*t);
            {
                std::lock_guard lock(_mutex);
                _finished.push_back({id, std::move(t->response)});
            }
            running.erase(id);
        }
        // Sleeps until a socket is ready, a curl timer is due, or Wake is called.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The handles must leave the multi before the map's destructor frees them.
    for (auto& [id, t] : running)
        drop(*t);
}

} // namespace engine
