/*
 * Runs RestClient against a loopback server and checks what goes out on the wire and which
 * callback reports the result. The fixture registers its routes, starts the server and then puts a
 * client on a scene object. A test usually starts a request with the callbacks of an Outcome and
 * steps the world until one of them has fired, then compares the recorded counts, body, error kind
 * and text. Further tests cover a second client, a client destroyed or deactivated during a
 * request, and where the secret may appear.
 */
#include "engine/web/RawHttpCapture.h"
#include "engine/web/WebFixture.h"
#include "foundation/web/FixedRestSettings.h"

#include "engine/system/AppInfo.h"
#include "foundation/web/RestClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace RerozevavFoundation::Network;
using engine::WebErrorKind;

namespace {

// What the two callbacks of one request reported.
struct Outcome {
    // Counts instead of flags let a test notice a callback that runs twice or a request that
    // reports both ways.
    int successes = 0;
    int errors = 0;
    std::string body;
    WebErrorKind result = WebErrorKind::None;
    std::string text;

    // The returned callback keeps a pointer to this Outcome, so the Outcome must stay alive and in
    // place until the request has reported or been aborted.
    RestClient::SuccessCallback OnSuccess() {
        return [this](const std::string& b) {
            ++successes;
            body = b;
        };
    }
    RestClient::ErrorCallback OnError() {
        return [this](WebErrorKind r, const std::string& t) {
            ++errors;
            result = r;
            text = t;
        };
    }
    bool Called() const { return successes + errors > 0; }
};

// Gives a port on which nothing listens. Binding with port 0 makes the system choose an unused
// one, getsockname reads which it was, and closing the socket gives it back, so a connection to it
// should be refused.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    // The socket address holds the port in network byte order.
    return ntohs(addr.sin_port);
}

class RestClientRequests : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        engine::AppInfo::SetPackageId("com.example.webrope");
        auto& s = loopback.server();
        s.Get("/v1/cross-promotion/ads", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_content(R"([{"id":7,"title":"Other game"}])", "application/json");
        });
        s.Post("/v1/cross-promotion/data", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_content("{\"ok\":true}", "application/json");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"error":"no such ad"})", "application/json");
        });
        // With no body to pass on, the client has to fall back to the transport's own message.
        s.Get("/bare-error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        // The handler blocks until a test calls Release, which keeps a request in flight while its
        // client is destroyed or deactivated.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            loopback.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        loopback.Start();
        root = world().CreateObject("RerozevavSDK");
        client = root->AddComponent<RestClient>();
    }
    void TearDown() override {
        engine::AppInfo::Reset();
        WebFixture::TearDown();
    }
    bool StepUntilCalled(const Outcome& outcome) {
        return StepUntilReal([&] { return outcome.Called(); });
    }

    engine::SceneObject* root = nullptr;
    RestClient* client = nullptr;
};

TEST_F(RestClientRequests, GetSendsTheFoundationHeadersAndReportsTheBody) {
    Outcome outcome;
    auto request =
        client->Get(loopback.Url("/v1/cross-promotion/ads"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(request);
    // The test sets no timeout, so this is the one the client chooses itself.
    EXPECT_EQ(request->Options().timeoutSeconds, 10.0f);
    ASSERT_TRUE(StepUntilCalled(outcome));

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(outcome.body, R"([{"id":7,"title":"Other game"}])");
    auto seen = loopback.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.find("pn")->second, "com.example.webrope");
    EXPECT_EQ(seen[0].headers.find("p")->second, "1");
}

TEST_F(RestClientRequests, PostSendsJsonWithTheContentTypeFirst) {
    // The raw capture keeps the header lines in the order they were sent, which the loopback
    // server's parsed header map does not preserve.
    RawHttpCapture capture;
    Outcome outcome;
    // The bytes C3 A9 are the UTF-8 form of an accented e. They need an ordinary literal between
    // the raw ones, because raw strings do not process escapes. Comparing the whole body later
    // shows that text outside ASCII is sent unchanged.
    const std::string body = R"({"adId":7,"type":"impression","placement":"caf)"
                             "\xC3\xA9"
                             R"("})";
    client->Post(capture.Url("/v1/cross-promotion/data"), body, outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));

    EXPECT_EQ(outcome.successes, 1);
    std::string head = capture.Head();
    EXPECT_TRUE(head.starts_with("POST /v1/cross-promotion/data HTTP/1.1\r\n")) << head;
    // Searching for the three lines as one string also proves their order and that nothing stands
    // between them.
    EXPECT_NE(head.find("Content-Type: application/json\r\npn: com.example.webrope\r\np: 1\r\n"),
              std::string::npos)
        << head;
    EXPECT_EQ(capture.Body(), body);
}

TEST_F(RestClientRequests, AnErrorStatusReportsTheServersBody) {
    Outcome outcome;
    client->Get(loopback.Url("/missing"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.result, WebErrorKind::Http);
    // The server's body wins over the transport's status message, so a caller can read the
    // service's own explanation.
    EXPECT_EQ(outcome.text, R"({"error":"no such ad"})");
}

TEST_F(RestClientRequests, AnErrorStatusWithoutBodyReportsTheTransportMessage) {
    Outcome outcome;
    client->Get(loopback.Url("/bare-error"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    EXPECT_EQ(outcome.result, WebErrorKind::Http);
    EXPECT_EQ(outcome.text, "HTTP 500 Internal Server Error");
}

TEST_F(RestClientRequests, AConnectionFailureReportsTheEnginesMessage) {
    Outcome outcome;
    auto request = client->Get("http://127.0.0.1:" + std::to_string(FreePort()) + "/v1", outcome.OnSuccess(),
                               outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.result, WebErrorKind::Network);
    EXPECT_FALSE(outcome.text.empty());
    // The callback's text is the error stored in the response, passed on unaltered.
    EXPECT_EQ(outcome.text, request->Response().error);
}

TEST_F(RestClientRequests, AnEmptySuccessfulAnswerGivesTheEmptyText) {
    Outcome outcome;
    // The marker has to be overwritten, which shows that the callback delivered the empty text and
    // the field was not just left at its default.
    outcome.body = "not yet";
    client->Get(loopback.Url("/empty"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.body, "");
}

TEST_F(RestClientRequests, AbsentCallbacksAreSkipped) {
    auto ok = client->Get(loopback.Url("/empty"), nullptr, nullptr);
    auto failed = client->Post(loopback.Url("/missing"), "{}", nullptr, nullptr);
    // Without callbacks there is no Outcome to wait for, so the requests themselves are polled.
    ASSERT_TRUE(StepUntilReal([&] { return ok->IsDone() && failed->IsDone(); }));
    // The transfers are done, but the sequences waiting on them need further frames to notice it
    // and end.
    StepFrames(2);
    EXPECT_EQ(world().GetScheduler().RunningSequenceCount(), 0);
}

TEST_F(RestClientRequests, ASecondClientDestroysItsOwnObjectAndTheFirstKeepsServing) {
    EXPECT_EQ(RestClient::Instance(), client);
    auto* second = world().CreateObject("RerozevavSDK (copy)");
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::SceneObject> secondRef(second);
    second->AddComponent<RestClient>();
    StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(RestClient::Instance(), client);

    Outcome outcome;
    RestClient::Instance()->Get(loopback.Url("/empty"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    EXPECT_EQ(outcome.successes, 1);
}

TEST_F(RestClientRequests, ADestroyedClientNeverCallsBackAndItsTransferIsAborted) {
    Outcome outcome;
    auto request = client->Get(loopback.Url("/slow"), outcome.OnSuccess(), outcome.OnError());
    // Waiting until the server holds the request makes sure that the destruction hits a transfer
    // under way and not one that was never sent.
    ASSERT_TRUE(loopback.WaitForHeld(1));
    world().Destroy(root);
    StepFrames(1);
    EXPECT_EQ(RestClient::Instance(), nullptr);
    EXPECT_TRUE(request->Aborted());

    // The server can answer only from here on, and the half second of steps gives a late callback
    // time to show itself.
    loopback.Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(outcome.Called());
}

TEST_F(RestClientRequests, ADeactivatedClientNeverCallsBackAndSendsNothingNew) {
    Outcome outcome;
    auto request = client->Get(loopback.Url("/slow"), outcome.OnSuccess(), outcome.OnError());
    ASSERT_TRUE(loopback.WaitForHeld(1));
    root->SetActive(false);
    // No frame is stepped in between, so the abort has to happen within SetActive itself.
    EXPECT_TRUE(request->Aborted());

    // An inactive client returns null instead of a request, so callers that use the result must
    // check it.
    EXPECT_EQ(client->Get(loopback.Url("/empty"), outcome.OnSuccess(), outcome.OnError()), nullptr);
    EXPECT_TRUE(log.Contains("is inactive", engine::LogLevel::Error));
    loopback.Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(outcome.Called());
}

TEST_F(RestClientRequests, TheSecretNeverReachesOtherHostsOrTheLog) {
    const std::string secret = "s3cret-value";
    RestClient::SetSettings(
        FixedRestSettings::Make(secret, "https://127.0.0.1:" + std::to_string(loopback.Port())));

    // Same host and port but plain http: no secret on the wire.
    Outcome plain;
    client->Get(loopback.Url("/missing"), plain.OnSuccess(), plain.OnError());
    // The service's https address: the secret is attached, and the failed handshake with a plain
    // server is reported without it.
    Outcome service;
    auto tls = client->Get("https://127.0.0.1:" + std::to_string(loopback.Port()) + "/v1",
                           service.OnSuccess(), service.OnError());
    ASSERT_TRUE(StepUntilCalled(plain));
    ASSERT_TRUE(StepUntilCalled(service));

    // The handshake fails before any HTTP header is sent, so the attached secret can be seen only
    // in the request's options.
    EXPECT_EQ(tls->Options().headers.Get("secret"), secret);
    EXPECT_EQ(service.result, WebErrorKind::Network);
    for (const auto& seen : loopback.Requests())
        EXPECT_EQ(seen.headers.count("secret"), 0u);
    EXPECT_EQ(plain.text.find(secret), std::string::npos);
    EXPECT_EQ(service.text.find(secret), std::string::npos);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(RestClientRequests, ASecretThatWouldBreakTheHeaderIsRefusedWithoutShowingIt) {
    // CR LF ends a header line, so sent as it is this value would become a shortened secret
    // followed by a header of its own.
    const std::string secret = "abc\r\nX-Injected: yes";
    RestClient::SetSettings(
        FixedRestSettings::Make(secret, "https://127.0.0.1:" + std::to_string(loopback.Port())));
    Outcome outcome;
    client->Get("https://127.0.0.1:" + std::to_string(loopback.Port()) + "/v1", outcome.OnSuccess(),
                outcome.OnError());
    ASSERT_TRUE(StepUntilCalled(outcome));
    // The refusal arrives through the error callback with the same kind as a failed connection, so
    // the caller is not left waiting.
    EXPECT_EQ(outcome.result, WebErrorKind::Network);
    // The log names the header so that the cause can be found, and the loop after it checks that
    // the value is left out.
    EXPECT_TRUE(log.Contains("header 'secret'", engine::LogLevel::Error));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("abc"), std::string::npos) << line.text;
    EXPECT_TRUE(loopback.Requests().empty());
}

} // namespace
