#include "engine/web/TestCertificate.h"
#include "engine/web/WebFixture.h"
#include "foundation/web/FixedRestSettings.h"

#include "foundation/web/RestClient.h"

#include <memory>
#include <string>

using namespace RerozevavFoundation::Network;

namespace {

constexpr const char* Secret = "s3cret-value";

// The maker's service on an https loopback server that redirects as the query says, and the plain
// `loopback` server of the fixture as another origin.
class RestClientRedirects : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        certificate = std::make_unique<TestCertificate>(dataDir + "/loopback-ca.pem");
        engine::Web::SetCertificateAuthorities(certificate->PemFile());
        service = std::make_unique<LoopbackServer>(certificate->Certificate(), certificate->Key());
        // One request per connection, so a followed redirect does not wait out the server library's
        // keep-alive handling of TLS connections.
        service->server().set_keep_alive_max_count(1);
        service->server().Get("/v1/hop", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", req.get_param_value("to"));
        });
        service->server().Get("/v1/ads", [this](const httplib::Request& req, httplib::Response& res) {
            service->Record(req);
            res.set_content("[]", "application/json");
        });
        loopback.server().Get("/v1/ads", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_content("[]", "application/json");
        });
        service->Start();
        loopback.Start();
        RestClient::SetSettings(FixedRestSettings::Make(Secret, service->Url("")));
        client = world().CreateObject("RerozevavSDK")->AddComponent<RestClient>();
    }
    void TearDown() override {
        service.reset();
        WebFixture::TearDown();
    }

    struct Outcome {
        int successes = 0;
        int errors = 0;
        std::string text;
    };
    // A GET of the service's /v1/hop to `to`, run to its end.
    Outcome Hop(const std::string& to) {
        Outcome outcome;
        client->Get(
            service->Url("/v1/hop?to=" + engine::Web::EscapeURL(to)),
            [&](const std::string&) { ++outcome.successes; },
            [&](engine::WebErrorKind, const std::string& text) {
                ++outcome.errors;
                outcome.text = text;
            });
        EXPECT_TRUE(StepUntilReal([&] { return outcome.successes + outcome.errors > 0; }));
        StepFrames(2);
        return outcome;
    }

    std::unique_ptr<TestCertificate> certificate;
    std::unique_ptr<LoopbackServer> service;
    RestClient* client = nullptr;
};

TEST_F(RestClientRedirects, TheSecretFollowsARedirectWithinTheService) {
    const Outcome outcome = Hop("/v1/ads");
    EXPECT_EQ(outcome.successes, 1) << outcome.text;
    const auto seen = service->Requests();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].headers.contains("secret"));
    EXPECT_EQ(seen[0].headers.find("secret")->second, Secret);
}

TEST_F(RestClientRedirects, ARequestCarryingTheSecretFollowsNoRedirectElsewhere) {
    const std::string servicePort = std::to_string(service->Port());
    const std::string cases[] = {
        loopback.Url("/v1/ads"),                        // down to http, on another port
        "http://127.0.0.1:" + servicePort + "/v1/ads",  // down to http on the service's port
        "https://localhost:" + servicePort + "/v1/ads", // the same server under another name
    };
    for (const std::string& to : cases) {
        SCOPED_TRACE(to);
        const Outcome outcome = Hop(to);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_NE(outcome.text.find("redirect"), std::string::npos) << outcome.text;
        EXPECT_EQ(outcome.text.find(Secret), std::string::npos);
    }
    EXPECT_TRUE(loopback.Requests().empty()) << "nothing reached the other origin";
    EXPECT_TRUE(service->Requests().empty()) << "nor the service under another name";
}

} // namespace
