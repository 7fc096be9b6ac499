/*
 * Drives the engine's web requests against a real HTTP server on the loopback interface and checks
 * both ends: what the server recorded and what the response object holds. The server's handlers
 * run on its own threads, while a request completes only when the test steps a frame, so the tests
 * start a request, step until it is done and then read the response. Failures come in two kinds,
 * Http when a status of 400 or more arrived and Network when no usable answer did. Later tests
 * cover coroutines, parallel requests, dropped handles and options refused before sending.
 */
#include "engine/web/WebFixture.h"

#include "engine/web/RawHttpCapture.h"

#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/web/WebSystem.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace engine;

namespace {

// Registers the routes in SetUp before the server starts, so no request can meet a half-built
// route table. Only /hello and /echo record what they receive; tests that read loopback.Requests()
// must use one of them or a redirect that ends there.
class WebRequests : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        auto& s = loopback.server();
        s.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.set_header("X-Reply", "yes");
            res.set_content("hello there", "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            loopback.Record(req);
            res.status = 201;
            res.set_content(req.body, "application/octet-stream");
        });
        // The status to answer with is taken from the path: /status/404 captures "404", answers
        // 404 and sends {"error":"status 404"}. A 204 answer may not carry a body in HTTP, hence
        // the exception.
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204)
                res.set_content(R"({"error":"status )" + req.matches[1].str() + "\"}", "application/json");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Blocks the server's handler until the test releases it, which gives a request that stays
        // unanswered for as long as a test needs.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            loopback.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        loopback.Start();
    }
};

// A port on which nothing listens: bound by the system, then closed again.
int FreePort() {
    // The address is zeroed, so the port is 0 and bind lets the system pick an unused one.
    // getsockname then reads the pick back, in network byte order, and closing the socket leaves
    // the port without a listener, so a connection to it is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(WebRequests, GetSendsHeadersInOrderAndReturnsBodyAndResponseHeaders) {
    auto request = Web::Get(loopback.Url("/hello"), {{"X-One", "1"}, {"X-Two", "two words"}});
    ASSERT_TRUE(StepUntilDone(request));

    const WebResponse& r = request->Response();
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "hello there");
    // Looked up in lower case although the server set X-Reply: header names match without regard
    // to case.
    EXPECT_EQ(r.headers.Get("x-reply"), "yes");
    EXPECT_EQ(r.headers.Get("Content-Type"), "text/plain");
    EXPECT_EQ(r.errorKind, WebErrorKind::None);
    EXPECT_EQ(r.error, "");

    auto seen = loopback.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // Looks fields up by name and so proves their values, not their order; the raw capture in the
    // next test checks the order.
    EXPECT_EQ(seen[0].headers.find("X-One")->second, "1");
    EXPECT_EQ(seen[0].headers.find("X-Two")->second, "two words");
}

TEST_F(WebRequests, HeaderFieldsGoOutInTheirOrderAndEmptyValuesAreKept) {
    // Reads the request as bytes, because a parsed header container need not keep the order in
    // which fields were sent.
    RawHttpCapture capture;
    auto request =
        Web::Get(capture.Url("/raw"), {{"pn", "com.example"}, {"p", "1"}, {"secret", ""}, {"a", "z"}});
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_TRUE(request->Response().success);
    std::string head = capture.Head();
    EXPECT_TRUE(head.starts_with("GET /raw HTTP/1.1\r\n")) << head;
    // One contiguous match proves order, spacing and the absence of fields in between. The empty
    // value must go out as "secret:" with nothing after the colon, not be dropped.
    EXPECT_NE(head.find("pn: com.example\r\np: 1\r\nsecret:\r\na: z\r\n"), std::string::npos) << head;
}

TEST_F(WebRequests, PostSendsTheBodyAsRawBytes) {
    // Holds a two-byte UTF-8 character and an embedded NUL. The part before the NUL is 16 bytes
    // and the whole is 21, so code that treated the body as a C string would lose the last 5 and
    // fail the comparisons below.
    std::string body = std::string("{\"name\":\"caf\xC3\xA9\"}") + '\0' + "tail";
    auto request = Web::Post(loopback.Url("/echo"), body, {{"Content-Type", "application/json"}});
    ASSERT_TRUE(StepUntilDone(request));

    EXPECT_TRUE(request->Response().success);
    EXPECT_EQ(request->Response().code, 201);
    EXPECT_EQ(request->Response().body, body);
    auto seen = loopback.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json");
    // With an Expect header a client may hold the body back until the server agrees, which would
    // add a round trip or a wait to the post.
    EXPECT_EQ(seen[0].headers.count("Expect"), 0u);
}

TEST_F(WebRequests, ErrorStatusesAreHttpErrorsThatKeepTheBody) {
    struct Case {
        int status;
        const char* error;
    };
    for (Case c : {Case{400, "HTTP 400 Bad Request"}, Case{404, "HTTP 404 Not Found"},
                   Case{500, "HTTP 500 Internal Server Error"}, Case{503, "HTTP 503 Service Unavailable"}}) {
        SCOPED_TRACE(c.status);
        auto request = Web::Get(loopback.Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(StepUntilDone(request));
        const WebResponse& r = request->Response();
        EXPECT_FALSE(r.success);
        // The server did answer, so this is Http rather than Network, and code, reason text and
        // body all stay readable for the caller.
        EXPECT_EQ(r.errorKind, WebErrorKind::Http);
        EXPECT_EQ(r.code, c.status);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.body, "{\"error\":\"status " + std::to_string(c.status) + "\"}");
        EXPECT_FALSE(r.timedOut);
    }
}

TEST_F(WebRequests, StatusesBelow400SucceedAndRedirectsAreFollowed) {
    // Both requests are started before a frame is stepped, so they are under way together; waiting
    // for one also advances the other.
    auto empty = Web::Get(loopback.Url("/status/204"));
    auto moved = Web::Get(loopback.Url("/moved"));
    ASSERT_TRUE(StepUntilDone(empty));
    ASSERT_TRUE(StepUntilDone(moved));

    EXPECT_TRUE(empty->Response().success);
    EXPECT_EQ(empty->Response().code, 204);
    EXPECT_EQ(empty->Response().body, "");
    EXPECT_TRUE(moved->Response().success);
    // The code is that of /hello, not the redirect status, and the same holds for the body and the
    // header fields.
    EXPECT_EQ(moved->Response().code, 200);
    EXPECT_EQ(moved->Response().body, "hello there");
    // Only the final answer's fields are kept.
    EXPECT_FALSE(moved->Response().headers.Has("Location"));
    EXPECT_EQ(moved->Response().headers.Get("X-Reply"), "yes");
}

TEST_F(WebRequests, TimeOutEndsInANetworkErrorWellBeforeTheServerAnswers) {
    auto started = std::chrono::steady_clock::now();
    // Nothing in this test releases the handler, so only the 0.3 s time-out can end the request.
    // The 4 s stepping limit is a backstop.
    auto request = Web::Get(loopback.Url("/slow"), {}, 0.3f);
    ASSERT_TRUE(StepUntilDone(request, 4.0));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const WebResponse& r = request->Response();
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorKind, WebErrorKind::Network);
    EXPECT_TRUE(r.timedOut);
    // No status line arrived, so the code stays 0; timedOut is what tells this case from a refused
    // connection.
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.error, "");
    // The lower bound sits slightly under 0.3 s to allow for timer slack, and the upper one leaves
    // room for a slow machine while still proving that the time-out ended the wait.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 3.0);
}

TEST_F(WebRequests, ConnectionRefusedIsANetworkError) {
    // The 5 s time-out is far longer than a refusal on loopback takes, so the expected error is
    // the refusal itself and timedOut stays false.
    auto request = Web::Get("http://127.0.0.1:" + std::to_string(FreePort()) + "/", {}, 5.0f);
    ASSERT_TRUE(StepUntilDone(request));

    const WebResponse& r = request->Response();
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorKind, WebErrorKind::Network);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.error, "");
}

TEST_F(WebRequests, CompletionWaitsForAFrameAndRunsOnTheMainThread) {
    auto request = Web::Get(loopback.Url("/hello"));
    bool onMain = false;
    int frame = -1;
    // Starts from frame -1, which no callback would store, so the check before the first step can
    // tell that the callback has not run.
    request->completed.Add([&](const WebRequest& r) {
        onMain = MainThread::IsCurrent();
        frame = Time::FrameCount();
        EXPECT_EQ(&r, request.get());
    });
    // The server answers, but without a frame nothing completes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls without stepping frames, since a step here would let the request complete and void the
    // check.
    while (loopback.Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server records a request before it answers, so this pause gives the answer time to
    // travel back. IsDone() being false afterwards shows that it is the frame that is missing, not
    // the data.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(frame, -1);

    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_TRUE(onMain);
    // Stepping stops in the frame that completed the request, so the number stored by the callback
    // must still be the current one.
    EXPECT_EQ(frame, Time::FrameCount());
}

class Fetcher : public Component {
public:
    std::vector<std::string> log;
    // Takes the URL by value so that the coroutine owns it rather than referring to the caller's
    // temporary. The request is a local of the coroutine and therefore stays alive across the
    // wait.
    Sequence Fetch(std::string url) {
        log.push_back("sent");
        auto request = Web::Get(std::move(url));
        co_await Wait::Async(request);
        log.push_back("done " + std::to_string(request->Response().code) + " " + request->Response().body);
    }
};

TEST_F(WebRequests, ASequenceWaitsForTheRequest) {
    auto* fetcher = world().CreateObject("fetcher")->AddComponent<Fetcher>();
    fetcher->StartSequence(fetcher->Fetch(loopback.Url("/hello")));
    // No frame has been stepped yet: starting the sequence runs it at once up to its first
    // co_await.
    EXPECT_EQ(fetcher->log, (std::vector<std::string>{"sent"}));

    ASSERT_TRUE(StepUntilReal([&] { return fetcher->log.size() == 2; }));
    EXPECT_EQ(fetcher->log[1], "done 200 hello there");
}

TEST_F(WebRequests, RequestsRunInParallel) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 4; ++i)
        requests.push_back(Web::Get(loopback.Url("/slow"), {}, 10.0f));
    // All four reach the server before any is answered.
    ASSERT_TRUE(StepUntilReal([&] { return loopback.HeldCount() == 4; }));
    EXPECT_EQ(world().GetSystem<WebSystem>().PendingCount(), 4);
    loopback.Release();
    for (auto& r : requests) {
        ASSERT_TRUE(StepUntilDone(r));
        EXPECT_EQ(r->Response().body, "late");
    }
    EXPECT_EQ(world().GetSystem<WebSystem>().PendingCount(), 0);
}

TEST_F(WebRequests, ADroppedRequestStillCallsBack) {
    std::string body;
    // The returned handle is a temporary that dies at the end of this statement, so the web system
    // must keep the request alive until its callback has run. Adding the callback after sending is
    // early enough because completion waits for a frame.
    Web::Get(loopback.Url("/hello"))->completed.Add([&](const WebRequest& r) { body = r.Response().body; });
    ASSERT_TRUE(StepUntilReal([&] { return !body.empty(); }));
    EXPECT_EQ(body, "hello there");
}

TEST_F(WebRequests, BadOptionsAreRefusedLoggedAndNeverSent) {
    struct Case {
        const char* what;
        WebRequestOptions options;
        const char* logged;
    };
    WebRequestOptions ftp;
    ftp.url = "ftp://127.0.0.1/file";
    WebRequestOptions injected;
    injected.url = loopback.Url("/hello");
    // A CR LF inside a value would end the field and start a second one on the wire, so the whole
    // request has to be refused.
    injected.headers.Set("X-Name", "value\r\nX-Injected: 1");
    WebRequestOptions badName;
    badName.url = loopback.Url("/hello");
    badName.headers.Set("Bad Name", "v");
    WebRequestOptions noTimeout;
    noTimeout.url = loopback.Url("/hello");
    noTimeout.timeoutSeconds = 0.0f;
    for (const Case& c : {Case{"scheme", ftp, "only http and https"}, Case{"line break", injected, "X-Name"},
                          Case{"name", badName, "Bad Name"}, Case{"time-out", noTimeout, "time-out"}}) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a message logged for an earlier one cannot satisfy the check
        // below.
        log.Clear();
        auto request = Web::Send(c.options);
        EXPECT_FALSE(request->IsDone()); // completes in a frame, like any other request
        StepFrames(1);
        // One frame is enough because a refused request has no network work to wait for.
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Response().errorKind, WebErrorKind::Network);
        EXPECT_TRUE(request->Response().error.starts_with("refused"));
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    }
    EXPECT_FALSE(log.Contains("X-Injected: 1"));
    // Three of the cases point at /hello, which records what reaches it, so an empty record means
    // they stopped before the network.
    EXPECT_TRUE(loopback.Requests().empty());
}

} // namespace
