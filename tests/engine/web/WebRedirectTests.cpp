#include "engine/web/WebFixture.h"

#include <string>

using namespace engine;

namespace {

// Two loopback servers, so two origins: `loopback` redirects, `other` records what reaches it.
class WebRedirects : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        auto& a = loopback.server();
        // Answers 302 with the Location given in the query, as written.
        a.Get("/hop", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", req.get_param_value("to"));
        });
        a.Get("/land", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_content("landed on the first", "text/plain");
        });
        other.server().Get("/land", [this](const httplib::Request& req, httplib::Response& res) {
            other.Record(req);
            res.set_content("landed on the other", "text/plain");
        });
        loopback.Start();
        other.Start();
    }

    // A request through /hop to `to`, with a credential header and the given policy, run to its end.
    std::shared_ptr<WebRequest> Hop(const std::string& to, engine::WebRedirects redirects) {
        WebRequestOptions options;
        options.url = loopback.Url("/hop?to=" + Web::EscapeURL(to));
        options.headers.Set("secret", "s3cret");
        options.redirects = redirects;
        auto request = Web::Send(std::move(options));
        EXPECT_TRUE(StepUntilDone(request));
        return request;
    }
    std::string OtherPort() const { return std::to_string(other.Port()); }
    std::string OwnPort() const { return std::to_string(loopback.Port()); }

    LoopbackServer other;
};

TEST_F(WebRedirects, ByDefaultARedirectToAnotherOriginIsFollowed) {
    auto request = Hop(other.Url("/land"), engine::WebRedirects::Follow);
    EXPECT_TRUE(request->Response().success);
    EXPECT_EQ(request->Response().body, "landed on the other");
    EXPECT_EQ(other.Requests().size(), 1u);
}

TEST_F(WebRedirects, ASameOriginRequestFollowsRedirectsWithinItsOrigin) {
    for (const std::string& to : {std::string("/land"), std::string("land"), loopback.Url("/land"),
                                  "HTTP://127.0.0.1:" + OwnPort() + "/land"}) {
        SCOPED_TRACE(to);
        auto request = Hop(to, engine::WebRedirects::SameOrigin);
        EXPECT_TRUE(request->Response().success) << request->Response().error;
        EXPECT_EQ(request->Response().body, "landed on the first");
    }
    const auto seen = loopback.Requests();
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& landed : seen)
        EXPECT_EQ(landed.headers.find("secret")->second, "s3cret") << "the credential stays with its origin";
}

TEST_F(WebRedirects, ASameOriginRequestFollowsNoRedirectToAnotherOrigin) {
    const std::string cases[] = {
        other.Url("/land"),                            // another port
        "//127.0.0.1:" + OtherPort() + "/land",        // another port, scheme-relative
        "http://localhost:" + OwnPort() + "/land",     // the same server under another name
        "https://127.0.0.1:" + OwnPort() + "/land",    // another scheme
        "http://user@127.0.0.1:" + OwnPort() + "/land" // user information
    };
    for (const std::string& to : cases) {
        SCOPED_TRACE(to);
        log.Clear();
        auto request = Hop(to, engine::WebRedirects::SameOrigin);
        const WebResponse& response = request->Response();
        EXPECT_FALSE(response.success);
        EXPECT_EQ(response.errorKind, WebErrorKind::Network);
        EXPECT_EQ(response.code, 302);
        EXPECT_NE(response.error.find("redirect"), std::string::npos) << response.error;
        EXPECT_EQ(response.error.find("s3cret"), std::string::npos);
    }
    EXPECT_TRUE(other.Requests().empty()) << "nothing of the request reached the other origin";
    EXPECT_TRUE(loopback.Requests().empty());
}

} // namespace
