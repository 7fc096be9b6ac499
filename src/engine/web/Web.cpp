/*
 * Fronts the web calls with static functions. Get and Post fill in options and pass them to Send,
 * which hands them to the current world's WebSystem. The reachability override, the certificate
 * authorities and the URL opener live in one process-wide Settings object that StaticState can
 * reset. OpenURL checks an address before any opener sees it.
 */
#include "engine/web/Web.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/web/NetworkInterfaces.h"
#include "engine/web/SystemBrowser.h"
#include "engine/web/WebSystem.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {

struct Settings {
    // Lies outside the enumerators, which count up from 0, so one atomic int can hold either an
    // answer or the lack of one.
    static constexpr int Machine = -1;
    // A NetworkReachability, or Machine.
    std::atomic<int> reachability{Machine};
    std::mutex mutex; // for the opener and the authorities
    Web::UrlOpener opener;
    std::string authorities;

    void Reset() {
        reachability = Machine;
        std::lock_guard lock(mutex);
        opener = nullptr;
        authorities.clear();
    }
};

// Builds the settings on first use, which the language makes thread-safe for a local static. The
// second static exists for its initializer: it registers the reset once, and the comma expression
// gives it a value.
Settings& TheSettings() {
    static Settings settings;
    static const bool registered = (StaticState::AddReset("engine.Web", [] { settings.Reset(); }), true);
    (void)registered;
    return settings;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && WebHeaders::SameName(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::shared_ptr<WebRequest> Web::Get(std::string url, WebHeaders headers, float timeoutSeconds) {
    WebRequestOptions options;
    options.url = std::move(url);
    options.headers = std::move(headers);
    options.timeoutSeconds = timeoutSeconds;
    return Send(std::move(options));
}

std::shared_ptr<WebRequest> Web::Post(std::string url, std::string body, WebHeaders headers,
                                      float timeoutSeconds) {
    WebRequestOptions options;
    options.method = WebMethod::Post;
    options.url = std::move(url);
    options.body = std::move(body);
    options.headers = std::move(headers);
    options.timeoutSeconds = timeoutSeconds;
    return Send(std::move(options));
}

// Returns a request even when there is no world or no WebSystem: one already done, with a network
// error, so callers can handle it like any other failure.
std::shared_ptr<WebRequest> Web::Send(WebRequestOptions options) {
    World* world = World::CurrentOrNull();
    WebSystem* system = world ? world->FindSystem<WebSystem>() : nullptr;
    if (system) return system->Send(std::move(options));
    Log::Error("Web request to '", options.url, "' made without a world; it is not sent");
    auto request = std::make_shared<WebRequest>(std::move(options), 0, nullptr);
    WebResponse response;
    response.errorKind = WebErrorKind::Network;
    response.error = "refused: there is no world to run it";
    // No notification is needed, since nobody can have subscribed before the request is returned.
    request->Finish(std::move(response), false);
    return request;
}

NetworkReachability Web::Reachability() {
    // Loaded once, so a SetReachability on another thread cannot change the value between the test
    // and the cast.
    const int set = TheSettings().reachability.load();
    if (set != Settings::Machine) return static_cast<NetworkReachability>(set);
    return NetworkInterfaces::ReachabilityOf(NetworkInterfaces::List());
}

void Web::SetReachability(std::optional<NetworkReachability> reachability) {
    TheSettings().reachability = reachability ? static_cast<int>(*reachability) : Settings::Machine;
}

void Web::SetCertificateAuthorities(std::string pemFile) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.authorities = std::move(pemFile);
}

std::string Web::CertificateAuthorities() {
    Settings& s = TheSettings();
    // The lock covers the copy into the return value, so the caller gets text that a later change
    // does not touch.
    std::lock_guard lock(s.mutex);
    return s.authorities;
}

std::string Web::EscapeURL(std::string_view text) {
    static const char* const Hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Bytes from 0x80 up may be negative as char, and the shift would then index before the
        // start of Hex. As unsigned, the byte 0xC3 gives digits 12 and 3, so "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

bool Web::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    // What follows the scheme must begin with a host, so an address that goes straight to a path,
    // query, fragment or port is refused.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#' ||
        rest.front() == ':')
        return false;
    // Rejects the space, the control characters and DEL anywhere in the address; bytes from 0x80
    // up pass.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool Web::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL refused '", url, "': only http and https addresses are opened");
        return false;
    }
    // The opener is copied under the lock but called outside it. The mutex is not recursive, so an
    // opener that called SetUrlOpener would otherwise lock it twice.
    UrlOpener opener;
    {
        Settings& s = TheSettings();
        std::lock_guard lock(s.mutex);
        opener = s.opener;
    }
    return opener ? opener(url) : SystemBrowser::Open(url);
}

void Web::SetUrlOpener(UrlOpener opener) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

} // namespace engine
