#include "foundation/web/RestClient.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/system/AppInfo.h"
#include "engine/web/Web.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace RerozevavFoundation::Network {

RestClient* RestClient::s_instance = nullptr;

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// Scheme, host and port of a web address, read the way the transfer reads them. Addresses with user
// information are not read at all: the service never needs it, and it is the usual way to dress one
// host up as another.
std::optional<Origin> ParseOrigin(std::string_view url) {
    if (!engine::Web::IsWebAddress(url)) return std::nullopt;
    size_t sep = url.find("://");
    Origin origin;
    origin.scheme = Lower(url.substr(0, sep));
    std::string_view rest = url.substr(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    origin.host = Lower(host);
    if (port.empty()) {
        origin.port = origin.scheme == "https" ? 443 : 80;
    } else {
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        origin.port = std::stoi(std::string(port));
        if (origin.port < 1 || origin.port > 65535) return std::nullopt;
    }
    return origin;
}

// Aborts the transfer when the request sequence is stopped before the answer came.
struct AbortUnlessDone {
    std::shared_ptr<engine::WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->IsDone()) request->Abort();
    }
};

} // namespace

void RestClient::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, RestClient);
}

std::shared_ptr<const IRestClientSettings>& RestClient::Settings() {
    static std::shared_ptr<const IRestClientSettings> settings;
    static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.RestClient",
                                                                  [] {
                                                                      settings.reset();
                                                                      s_instance = nullptr;
                                                                  }),
                                    true);
    (void)registered;
    return settings;
}

void RestClient::SetSettings(std::shared_ptr<const IRestClientSettings> settings) {
    Settings() = std::move(settings);
}

void RestClient::OnCreate() {
    Settings(); // registers the reset with the static state
    if (s_instance && s_instance != this) {
        // A second foundation root goes with its client; the first keeps serving.
        GetWorld().Destroy(&Owner());
        return;
    }
    s_instance = this;
    GetWorld().KeepAcrossScenes(&Owner());
}

void RestClient::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

bool RestClient::IsServiceAddress(const std::string& url, const std::string& serviceUrl) {
    std::optional<Origin> target = ParseOrigin(url);
    std::optional<Origin> service = ParseOrigin(serviceUrl);
    return target && service && target->scheme == "https" && service->scheme == "https" &&
           target->host == service->host && target->port == service->port;
}

void RestClient::InjectHeaders(engine::WebRequestOptions& options) {
    options.headers.Set("pn", engine::AppInfo::PackageId());
    options.headers.Set("p", "1");
    const std::shared_ptr<const IRestClientSettings>& settings = Settings();
    if (!settings) return;
    std::optional<std::string> secret = settings->AppSecret();
    if (secret && IsServiceAddress(options.url, settings->ServiceUrl()))
        options.headers.Set("secret", *secret);
}

std::shared_ptr<engine::WebRequest> RestClient::Get(const std::string& url, SuccessCallback onSuccess,
                                                    ErrorCallback onError) {
    engine::WebRequestOptions options;
    options.url = url;
    options.timeoutSeconds = kTimeoutSeconds;
    InjectHeaders(options);
    return Send(std::move(options), std::move(onSuccess), std::move(onError));
}

std::shared_ptr<engine::WebRequest> RestClient::Post(const std::string& url, const std::string& body,
                                                     SuccessCallback onSuccess, ErrorCallback onError) {
    engine::WebRequestOptions options;
    options.method = engine::WebMethod::Post;
    options.url = url;
    options.body = body;
    options.headers.Set("Content-Type", "application/json");
    options.timeoutSeconds = kTimeoutSeconds;
    InjectHeaders(options);
    return Send(std::move(options), std::move(onSuccess), std::move(onError));
}

std::shared_ptr<engine::WebRequest> RestClient::Send(engine::WebRequestOptions options,
                                                     SuccessCallback onSuccess, ErrorCallback onError) {
    // A sequence cannot start here, so nothing would ever hear the answer.
    if (IsDestroying() || !Owner().ActiveInHierarchy()) {
        engine::Log::Error("RestClient on '", GetTransform().Path(), "' is inactive; the request to '",
                           options.url, "' is not sent");
        return nullptr;
    }
    std::shared_ptr<engine::WebRequest> request = engine::Web::Send(std::move(options));
    StartSequence(SendRequest(request, std::move(onSuccess), std::move(onError)));
    return request;
}

engine::Sequence RestClient::SendRequest(std::shared_ptr<engine::WebRequest> request,
                                         SuccessCallback onSuccess, ErrorCallback onError) {
    AbortUnlessDone guard{request};
    co_await engine::Wait::Async(request);

    const engine::WebResponse& response = request->Response();
    // A server's error body says more than the transport's message.
    std::string errorText;
    if (!response.error.empty()) errorText = response.error;
    if (!response.body.empty()) errorText = response.body;
    bool success = response.success;
    std::string body = success ? response.body : std::string();
    engine::WebErrorKind result = response.errorKind;
    guard.request.reset();
    request.reset();

    if (success) {
        if (onSuccess) onSuccess(body);
    } else if (onError) {
        onError(result, errorText);
    }
}

} // namespace RerozevavFoundation::Network
