#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 and a port the system picks, on a thread of its own. Add
// handlers with server() before Start(). Handlers that must hold their answer back wait with
// HoldUntilReleased, which the destructor releases, so a test never waits at teardown for a handler to
// give up.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
    };

    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
    // An https server with the given certificate and key (see TestCertificate).
    LoopbackServer(X509* certificate, EVP_PKEY* key)
        : LoopbackServer(std::make_unique<httplib::SSLServer>(certificate, key), "https") {}
    ~LoopbackServer() {
        Release();
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *_server; }

    void Start() {
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // stop() only works once the accept loop runs.
        while (!_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Called by handlers: notes what arrived.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(_mutex);
        _seen.push_back({request.method, request.path, request.headers, request.body});
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }

    // Called by handlers: waits until Release() or until `limit` passes.
    void HoldUntilReleased(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(_mutex);
        ++_held;
        _changed.notify_all();
        _changed.wait_for(lock, limit, [this] { return _released; });
    }
    // How many handlers have started holding.
    int HeldCount() const {
        std::lock_guard lock(_mutex);
        return _held;
    }
    bool WaitForHeld(int count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _held >= count; });
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : _server(std::move(server)), _scheme(std::move(scheme)) {
        _port = _server->bind_to_any_port("127.0.0.1");
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Seen> _seen;
    int _held = 0;
    bool _released = false;
};
