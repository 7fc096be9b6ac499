#pragma once
// The engine's web calls: requests on the current world, the device's reachability, URL escaping and
// opening an address in the system browser.

#include "engine/web/NetworkReachability.h"
#include "engine/web/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Web {
public:
    // Requests on the current world's WebSystem; see WebRequest for waiting on them.
    static std::shared_ptr<WebRequest> Get(std::string url, WebHeaders headers = {},
                                           float timeoutSeconds = WebRequestOptions::DefaultTimeoutSeconds);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, WebHeaders headers = {},
                                            float timeoutSeconds = WebRequestOptions::DefaultTimeoutSeconds);
    static std::shared_ptr<WebRequest> Send(WebRequestOptions options);

    // How the device reaches the network: the machine's own answer (NetworkInterfaces: the local network
    // while an interface other than loopback works), unless a setting says otherwise. It is only
    // reported; requests are not held back by it. Thread-safe.
    static NetworkReachability Reachability();
    // The answer from now on, whatever the machine has (a device scenario that forces the device
    // offline, tests); none gives the answer back to the machine.
    static void SetReachability(std::optional<NetworkReachability> reachability);

    // The certificate authorities (a PEM file) that transfers started from now on trust instead of the
    // system's; empty restores the system's. Tests trust their loopback server's own certificate so.
    // Thread-safe.
    static void SetCertificateAuthorities(std::string pemFile);
    static std::string CertificateAuthorities();

    // RFC 3986 percent-encoding of the UTF-8 bytes: unreserved characters (letters, digits, "-", ".",
    // "_", "~") stay, every other byte becomes "%" and two upper-case hex digits.
    static std::string EscapeURL(std::string_view text);

    // True for an absolute http or https address with a host and no blanks or control characters.
    static bool IsWebAddress(std::string_view url);

    // Opens a web address in the system browser. Anything but http and https is refused with a
    // warning; false when refused or when the opener failed.
    static bool OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    // Replaces the system browser (tests record the calls); null restores it.
    static void SetUrlOpener(UrlOpener opener);
};

} // namespace engine
