/*
 * Reduces an address to a comparable scheme, host and port with libcurl's URL parser, and resolves
 * references with the same parser. Of returns a value only when every part passes its check, so
 * the memberwise comparison works on normalized fields.
 */
#include "engine/web/WebOrigin.h"

#include "engine/web/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace engine {

namespace {

// Frees the parser handle on every return path.
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// One part of a parsed address, or none when the address has no such part.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    // The text is allocated by libcurl and must go back through curl_free, after it has been
    // copied.
    curl_free(text);
    return out;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

std::string WebOrigin::ToString() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<WebOrigin> WebOrigin::Of(std::string_view address) {
    if (!Web::IsWebAddress(address)) return std::nullopt;
    Url url(curl_url());
    // The parser needs NUL-terminated text, which a string_view does not promise, hence the
    // temporary string.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    if (Part(url.get(), CURLUPART_USER) || Part(url.get(), CURLUPART_PASSWORD)) return std::nullopt;
    const std::optional<std::string> scheme = Part(url.get(), CURLUPART_SCHEME);
    const std::optional<std::string> host = Part(url.get(), CURLUPART_HOST);
    // The flag makes libcurl supply the scheme's port when none is written, so an https address
    // without a port yields 443 and equals one that spells it out.
    const std::optional<std::string> port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) return std::nullopt;
    WebOrigin origin;
    // Scheme and host ignore case but string comparison does not, so both are lowered before they
    // are stored.
    origin.scheme = Lower(*scheme);
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    origin.host = Lower(*host);
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), origin.port);
    // The number must use up the whole text and lie between 1 and 65535.
    if (error != std::errc() || end != port->data() + port->size() || origin.port < 1 || origin.port > 65535)
        return std::nullopt;
    return origin;
}

// A base path of /x/y with the reference z gives /x/z; an absolute reference replaces the base.
// The result is not limited to http and https.
std::optional<std::string> WebOrigin::Resolve(std::string_view base, std::string_view reference) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    // Setting a relative address on a parsed one resolves it, as a transfer does with a Location.
    if (curl_url_set(url.get(), CURLUPART_URL, std::string(reference).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return Part(url.get(), CURLUPART_URL);
}

} // namespace engine
