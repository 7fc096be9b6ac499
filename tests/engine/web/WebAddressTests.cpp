#include "support/TestWorld.h"

#include "engine/core/StaticState.h"
#include "engine/web/Web.h"
#include "engine/web/WebOrigin.h"

#include <optional>

using namespace engine;

namespace {

TEST(WebEscape, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09", "AZaz09"},
        {"-._~", "-._~"},
        {" ", "%20"},
        {";", "%3B"},
        {"42;com.example.game;home", "42%3Bcom.example.game%3Bhome"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
        {"!$'()*,", "%21%24%27%28%29%2A%2C"},
        {"%", "%25"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("\0\x1F\x7F\xFF", 4), "%00%1F%7F%FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Web::EscapeURL(c.text), c.escaped) << "text: " << c.text;
}

TEST(WebAddress, AcceptsOnlyAbsoluteHttpAndHttpsAddresses) {
    for (const char* good : {"http://example.com", "https://example.com/path?q=1#f", "HTTPS://Example.com",
                             "http://127.0.0.1:8080/", "https://user@host/"})
        EXPECT_TRUE(Web::IsWebAddress(good)) << good;
    for (const char* bad : {"", "example.com", "ftp://example.com", "file:///etc/passwd",
                            "javascript:alert(1)", "mailto:someone@example.com", "https://", "https:///path",
                            "http:example.com", "-https://example.com", "https://exa mple.com",
                            "https://example.com/\nnext", "httpx://example.com", " https://example.com"})
        EXPECT_FALSE(Web::IsWebAddress(bad)) << bad;
}

TEST(WebOriginOf, ReadsSchemeHostAndPortWithTheirDefaults) {
    struct Case {
        const char* url;
        std::optional<WebOrigin> origin;
    };
    const Case cases[] = {
        {"https://api.example.com/v1?x=1#y", WebOrigin{"https", "api.example.com", 443}},
        {"HTTP://API.Example.COM", WebOrigin{"http", "api.example.com", 80}},
        {"http://127.0.0.1:8080/x", WebOrigin{"http", "127.0.0.1", 8080}},
        {"https://[::1]:8443/x", WebOrigin{"https", "[::1]", 8443}},
        {"https://evil.example#@api.example.com", WebOrigin{"https", "evil.example", 443}},
        {"https://user@api.example.com/", std::nullopt},
        {"https://user:pass@api.example.com/", std::nullopt},
        {"https://api.example.com:99999/", std::nullopt},
        {"https://api.example.com:44x3/", std::nullopt},
        {"ftp://api.example.com/", std::nullopt},
        {"/relative", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebOrigin::Of(c.url), c.origin) << c.url;
}

TEST(WebOriginResolve, ResolvesALocationAgainstTheAddressAsked) {
    const char* base = "https://api.example.com/v1/hop?to=x";
    const std::pair<const char*, const char*> cases[] = {
        {"/v1/ads", "https://api.example.com/v1/ads"},
        {"ads", "https://api.example.com/v1/ads"},
        {"//other.example/x", "https://other.example/x"},
        {"http://other.example:81/", "http://other.example:81/"},
    };
    for (const auto& [reference, resolved] : cases)
        EXPECT_EQ(WebOrigin::Resolve(base, reference), std::optional<std::string>(resolved)) << reference;
    EXPECT_EQ(WebOrigin::Resolve("not an address", "/x"), std::nullopt);
}

class WebOpen : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Web::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(WebOpen, OpensWebAddressesThroughTheOpener) {
    EXPECT_TRUE(Web::OpenURL("https://example.com/terms"));
    EXPECT_TRUE(Web::OpenURL("http://example.com/privacy?lang=en"));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/terms", "http://example.com/privacy?lang=en"}));
}

TEST_F(WebOpen, RefusesOtherSchemesWithAWarning) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "intent://scan#Intent;end", "",
                            "market://details?id=x"}) {
        log.Clear();
        EXPECT_FALSE(Web::OpenURL(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("OpenURL refused '") + bad + "'", LogLevel::Warning)) << bad;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(WebOpen, TheOpenersAnswerIsPassedOn) {
    Web::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Web::OpenURL("https://example.com"));
}

TEST(WebReachability, ASettingWinsOverTheMachineUntilClearedOrResetWithStaticState) {
    StaticState::ResetAll();
    const NetworkReachability machine = Web::Reachability();
    EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork)
        << "a desktop has no carrier network";
    Web::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Web::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Web::SetReachability(std::nullopt);
    EXPECT_EQ(Web::Reachability(), machine);
    Web::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    StaticState::ResetAll();
    EXPECT_EQ(Web::Reachability(), machine);
}

TEST(WebHeaderList, SetReplacesByNameWithoutCaseAndKeepsThePlace) {
    WebHeaders headers{{"pn", "app"}, {"Content-Type", "text/plain"}};
    headers.Set("content-type", "application/json");
    headers.Set("secret", "");
    headers.Add("Set-Cookie", "a=1");
    headers.Add("set-cookie", "b=2");

    std::vector<WebHeaders::Field> fields(headers.begin(), headers.end());
    EXPECT_EQ(fields, (std::vector<WebHeaders::Field>{{"pn", "app"},
                                                      {"Content-Type", "application/json"},
                                                      {"secret", ""},
                                                      {"Set-Cookie", "a=1"},
                                                      {"set-cookie", "b=2"}}));
    EXPECT_EQ(headers.Get("SET-COOKIE"), "a=1");
    EXPECT_TRUE(headers.Has("Secret"));
    EXPECT_EQ(headers.Get("missing"), "");
    EXPECT_TRUE(headers.Remove("set-cookie"));
    EXPECT_EQ(headers.Size(), 3u);
}

TEST(WebHeaderList, ValidatesNamesAndValues) {
    for (const char* name : {"pn", "X-Api-Key", "a!#$%&'*+-.^_`|~z"})
        EXPECT_TRUE(WebHeaders::IsValidName(name)) << name;
    for (const char* name : {"", "Bad Name", "Colon:", "Line\nBreak", "(paren)", "quote\""})
        EXPECT_FALSE(WebHeaders::IsValidName(name)) << name;
    EXPECT_TRUE(WebHeaders::IsValidValue(""));
    EXPECT_TRUE(WebHeaders::IsValidValue("text with spaces and : colons"));
    EXPECT_FALSE(WebHeaders::IsValidValue("a\r\nX-Injected: 1"));
    EXPECT_FALSE(WebHeaders::IsValidValue("a\nb"));
    EXPECT_FALSE(WebHeaders::IsValidValue(std::string("a\0b", 3)));
}

} // namespace
