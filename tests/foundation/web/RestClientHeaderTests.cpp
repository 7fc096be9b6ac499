/*
 * Checks which headers and redirect rule RestClient gives a request, and for which addresses the
 * secret is added, without sending anything. HeadersFor runs InjectHeaders on fresh options and
 * returns the fields in order, so one comparison covers names, values and sequence. The settings
 * are static state of RestClient: a test that needs them sets them first, and the test without
 * settings relies on starting with none.
 */
#include "foundation/web/FixedRestSettings.h"
#include "support/TestWorld.h"

#include "engine/core/StaticState.h"
#include "engine/system/AppInfo.h"
#include "foundation/web/RestClient.h"

using namespace RerozevavFoundation::Network;

namespace {

class RestClientHeaders : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The expected pn header carries this package id.
        engine::AppInfo::SetPackageId("com.example.webrope");
    }
    void TearDown() override {
        engine::AppInfo::Reset();
        TestWorld::TearDown();
    }
    static std::vector<engine::WebHeaders::Field> HeadersFor(const std::string& url) {
        engine::WebRequestOptions options;
        options.url = url;
        RestClient::InjectHeaders(options);
        return {options.headers.begin(), options.headers.end()};
    }
    using Fields = std::vector<engine::WebHeaders::Field>;
};

TEST(RestClientServiceAddress, OnlyTheServicesHttpsHostAndPortQualify) {
    const std::string service = "https://api.example.com";
    // Host names compare without regard to case, and 443 is the default port of https, so naming
    // it changes nothing.
    for (const char* yes : {"https://api.example.com", "https://api.example.com/v1/cross-promotion/ads",
                            "https://API.Example.COM/v1", "https://api.example.com:443/v1?x=1#y"})
        EXPECT_TRUE(RestClient::IsServiceAddress(yes, service)) << yes;
    // Several of these hold the service's name where a prefix or substring check would accept it:
    // at the start of a longer host, in a path, a query or a fragment, or before an @, where it is
    // user info and the real host follows. User info before the right host is refused as well, and
    // so are ports that are out of range or not a number.
    for (const char* no :
         {"http://api.example.com/v1", "https://api.example.com:8443/v1",
          "https://api.example.com.evil.example/", "https://evil.example/api.example.com",
          "https://evil.example/?to=https://api.example.com", "https://api.example.com@evil.example/",
          "https://evil.example@api.example.com/", "https://evil.example#@api.example.com",
          "https://example.com/", "https://api.example.co/", "ftp://api.example.com/",
          "https://api.example.com:99999/", "https://api.example.com:44x3/", ""})
        EXPECT_FALSE(RestClient::IsServiceAddress(no, service)) << no;
    // A service configured without https never gets the secret, not even from itself.
    EXPECT_FALSE(RestClient::IsServiceAddress("http://api.example.com/v1", "http://api.example.com"));
    EXPECT_FALSE(RestClient::IsServiceAddress("https://api.example.com/v1", ""));
    // The port has to match but the path does not: /x qualifies although the service is configured
    // with /base.
    EXPECT_TRUE(RestClient::IsServiceAddress("https://127.0.0.1:8443/x", "https://127.0.0.1:8443/base"));
    EXPECT_TRUE(RestClient::IsServiceAddress("https://[::1]:8443/x", "https://[::1]:8443"));
    // Without a port the service address means 443, so 8443 is a different address.
    EXPECT_FALSE(RestClient::IsServiceAddress("https://[::1]:8443/x", "https://[::1]"));
}

TEST_F(RestClientHeaders, TheSecretGoesLastAndOnlyToTheServicesHttpsAddress) {
    RestClient::SetSettings(FixedRestSettings::Make("s3cret", "https://api.example.com"));
    EXPECT_EQ(HeadersFor("https://api.example.com/v1/cross-promotion/ads"),
              (Fields{{"pn", "com.example.webrope"}, {"p", "1"}, {"secret", "s3cret"}}));
    EXPECT_EQ(HeadersFor("http://api.example.com/v1/cross-promotion/ads"),
              (Fields{{"pn", "com.example.webrope"}, {"p", "1"}}));
    EXPECT_EQ(HeadersFor("https://other.example.com/v1"),
              (Fields{{"pn", "com.example.webrope"}, {"p", "1"}}));
}

TEST_F(RestClientHeaders, ARequestWithTheSecretFollowsRedirectsWithinTheServiceOnly) {
    RestClient::SetSettings(FixedRestSettings::Make("s3cret", "https://api.example.com"));
    // A followed redirect could carry the request's headers to another host, so the request that
    // gets the secret is limited to its own origin, while the one without it may follow freely.
    for (const auto& [url, redirects] :
         {std::pair{"https://api.example.com/v1", engine::WebRedirects::SameOrigin},
          std::pair{"https://other.example.com/v1", engine::WebRedirects::Follow}}) {
        engine::WebRequestOptions options;
        options.url = url;
        RestClient::InjectHeaders(options);
        EXPECT_EQ(options.redirects, redirects) << url;
    }
}

TEST_F(RestClientHeaders, AnEmptySecretIsStillSentWhenTheSettingsAreAvailable) {
    RestClient::SetSettings(FixedRestSettings::Make("", "https://api.example.com"));
    EXPECT_EQ(HeadersFor("https://api.example.com/v1"),
              (Fields{{"pn", "com.example.webrope"}, {"p", "1"}, {"secret", ""}}));
}

TEST_F(RestClientHeaders, WithoutSettingsThereIsNoSecretHeader) {
    EXPECT_EQ(HeadersFor("https://api.example.com/v1"), (Fields{{"pn", "com.example.webrope"}, {"p", "1"}}));
    // Settings that exist but hold no secret must give the same two headers as no settings at all.
    RestClient::SetSettings(FixedRestSettings::Make(std::nullopt, "https://api.example.com"));
    EXPECT_EQ(HeadersFor("https://api.example.com/v1"), (Fields{{"pn", "com.example.webrope"}, {"p", "1"}}));
}

TEST_F(RestClientHeaders, TheSettingsAreClearedWithTheStaticState) {
    RestClient::SetSettings(FixedRestSettings::Make("s3cret", "https://api.example.com"));
    engine::StaticState::ResetAll();
    // The two fields left are pn and p, which do not depend on the settings.
    EXPECT_EQ(HeadersFor("https://api.example.com/v1").size(), 2u);
}

} // namespace
