/*
 * Sends GET and POST requests and reports each answer through a callback. Both calls fill in the
 * options, add the headers and meet in Send, which starts the transfer and a sequence that waits
 * for it; SendRequest then picks the callback. The settings and the published client are static
 * state shared by all instances, cleared together by one reset. The settings are read anew for
 * each request, so a change applies from the next one on.
 */
#include "foundation/web/RestClient.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/system/AppInfo.h"
#include "engine/web/Web.h"
#include "engine/web/WebOrigin.h"

#include <optional>

namespace RerozevavFoundation::Network {

RestClient* RestClient::s_instance = nullptr;

namespace {

// Aborts the transfer when the request sequence is stopped before the answer came.
struct AbortUnlessDone {
    // SendRequest empties this once the answer has been copied, and the destructor then does
    // nothing.
    std::shared_ptr<engine::WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->IsDone()) request->Abort();
    }
};

} // namespace

void RestClient::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, RestClient);
}

// The slot is made on first use, and the second static makes the reset register only once, however
// often this is called. The reset clears the published client too, so neither outlives a reset of
// the static state.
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
        // Leaves before the lines below, so the duplicate is neither published nor kept across
        // scenes.
        return;
    }
    s_instance = this;
    GetWorld().KeepAcrossScenes(&Owner());
}

void RestClient::OnDestroy() {
    // The test matters for a duplicate: its destruction must not unpublish the first client.
    if (s_instance == this) s_instance = nullptr;
}

// An address without a readable origin gives false. The scheme is tested on the service's side
// only; the comparison of the origins has to carry that over to the target.
bool RestClient::IsServiceAddress(const std::string& url, const std::string& serviceUrl) {
    const std::optional<engine::WebOrigin> target = engine::WebOrigin::Of(url);
    const std::optional<engine::WebOrigin> service = engine::WebOrigin::Of(serviceUrl);
    return target && service && service->scheme == "https" && *target == *service;
}

// Needs options.url to be set already, because the address decides about the secret. The first two
// headers go to any address, with or without settings.
void RestClient::InjectHeaders(engine::WebRequestOptions& options) {
    options.headers.Set("pn", engine::AppInfo::PackageId());
    options.headers.Set("p", "1");
    const std::shared_ptr<const IRestClientSettings>& settings = Settings();
    if (!settings) return;
    std::optional<std::string> secret = settings->AppSecret();
    // This tests for an absent secret, not an empty one: an empty secret still adds the header,
    // with an empty value, and still limits the redirects.
    if (!secret || !IsServiceAddress(options.url, settings->ServiceUrl())) return;
    options.headers.Set("secret", *secret);
    // The transfer would send it again on every hop: only the service's own address may be one.
    options.redirects = engine::WebRedirects::SameOrigin;
}

std::shared_ptr<engine::WebRequest> RestClient::Get(const std::string& url, SuccessCallback onSuccess,
                                                    ErrorCallback onError) {
    engine::WebRequestOptions options;
    options.url = url;
    options.timeoutSeconds = TimeoutSeconds;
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
    options.timeoutSeconds = TimeoutSeconds;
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
    // The options are moved away here, so the address can be logged only before this line.
    std::shared_ptr<engine::WebRequest> request = engine::Web::Send(std::move(options));
    // The sequence and the caller share the request. The caller may drop its pointer at once
    // without ending the transfer.
    StartSequence(SendRequest(request, std::move(onSuccess), std::move(onError)));
    return request;
}

engine::Sequence RestClient::SendRequest(std::shared_ptr<engine::WebRequest> request,
                                         SuccessCallback onSuccess, ErrorCallback onError) {
    // Must stand before the wait: if the sequence is stopped while waiting, the destruction of
    // this local is what ends the transfer.
    AbortUnlessDone guard{request};
    co_await engine::Wait::Async(request);

    // This refers into the request, so everything the callbacks need is copied out before the
    // request is let go below.
    const engine::WebResponse& response = request->Response();
    // A server's error body says more than the transport's message.
    std::string errorText;
    if (!response.error.empty()) errorText = response.error;
    // Assigned second so that the body wins; with an empty body the transport's message stays.
    if (!response.body.empty()) errorText = response.body;
    bool success = response.success;
    std::string body = success ? response.body : std::string();
    engine::WebErrorKind result = response.errorKind;
    // The sequence gives up its shares before calling out. A callback that stops the sequence or
    // destroys this component then finds nothing left to abort, and it works on the local copies.
    guard.request.reset();
    request.reset();

    if (success) {
        if (onSuccess) onSuccess(body);
    } else if (onError) {
        onError(result, errorText);
    }
}

} // namespace RerozevavFoundation::Network
