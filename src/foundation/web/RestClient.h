#pragma once
// The foundation's client for the maker's web services: GET and JSON POST requests with a fixed
// time-out and the foundation's identifying headers, each reported through one of two callbacks.
// A component of the foundation's root object; the first one is published and survives scene loads,
// a later one destroys its own object. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/web/WebRequest.h"
#include "foundation/web/IRestClientSettings.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Network {

class RestClient : public engine::Component {
public:
    using SuccessCallback = std::function<void(const std::string& body)>;
    // The engine's result kind (network, HTTP or data error) and the error text: the server's body
    // when it sent one, else the transport's message.
    using ErrorCallback = std::function<void(engine::WebErrorKind result, const std::string& text)>;

    static constexpr float TimeoutSeconds = 10.0f;

    static void Register(engine::Registry& registry);
    // The published client, or null.
    static RestClient* Instance() { return s_instance; }

    // Where the secret and the service address come from; null means the settings are not available.
    static void SetSettings(std::shared_ptr<const IRestClientSettings> settings);
    // The settings set last (the service address of the clients that build their own addresses), or
    // null.
    static std::shared_ptr<const IRestClientSettings> CurrentSettings() { return Settings(); }

    // Both start a request sequence on this component and return the request (null, with an error in
    // the log, when this component's object is inactive). Absent callbacks are skipped. Neither
    // callback comes once this component's sequences stop (deactivated or destroyed); the transfer is
    // then aborted.
    std::shared_ptr<engine::WebRequest> Get(const std::string& url, SuccessCallback onSuccess,
                                            ErrorCallback onError);
    // The body is sent as its UTF-8 bytes, with "Content-Type: application/json".
    std::shared_ptr<engine::WebRequest> Post(const std::string& url, const std::string& body,
                                             SuccessCallback onSuccess, ErrorCallback onError);

    // Appends "pn" (the package id), "p" ("1") and, for the service's https address only, "secret"; a
    // request with the secret follows redirects within the service's origin only.
    static void InjectHeaders(engine::WebRequestOptions& options);
    // True when the secret may go to `url`: both it and the service address are https, with the same
    // host and port.
    static bool IsServiceAddress(const std::string& url, const std::string& serviceUrl);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::WebRequest> Send(engine::WebRequestOptions options, SuccessCallback onSuccess,
                                             ErrorCallback onError);
    engine::Sequence SendRequest(std::shared_ptr<engine::WebRequest> request, SuccessCallback onSuccess,
                                 ErrorCallback onError);

    // The settings slot; its first use registers the reset of the static state.
    static std::shared_ptr<const IRestClientSettings>& Settings();

    static RestClient* s_instance;
};

} // namespace RerozevavFoundation::Network
