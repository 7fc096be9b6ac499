#pragma once
// A one-connection HTTP server on 127.0.0.1 that keeps the request's head exactly as it came over the
// wire (field order, empty values), which a full server library hides. It answers 200 with no body.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>

class RawHttpCapture {
public:
    RawHttpCapture() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(_listener, 1);
        socklen_t len = sizeof addr;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawHttpCapture() {
        shutdown(_listener, SHUT_RDWR); // ends a pending accept
        _thread.join();
        close(_listener);
    }
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The request line and header fields, each line ending in CRLF, without the blank line.
    std::string Head() const {
        std::lock_guard lock(_mutex);
        return _head;
    }

    std::string Body() const {
        std::lock_guard lock(_mutex);
        return _body;
    }

private:
    static size_t ContentLength(const std::string& head) {
        for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
            size_t at = head.find(name);
            if (at != std::string::npos) return std::stoul(head.substr(at + std::strlen(name)));
        }
        return 0;
    }

    void Serve() {
        int fd = accept(_listener, nullptr, nullptr);
        if (fd < 0) return;
        std::string data;
        char buffer[4096];
        size_t end = std::string::npos;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
        }
        std::string head = end == std::string::npos ? data : data.substr(0, end + 2);
        // Read the whole body too: closing with unread bytes would reset the connection.
        size_t length = ContentLength(head);
        std::string body = end == std::string::npos ? std::string() : data.substr(end + 4);
        while (body.size() < length) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            body.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(_mutex);
            _head = std::move(head);
            _body = std::move(body);
        }
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        send(fd, reply, sizeof reply - 1, MSG_NOSIGNAL);
        close(fd);
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::string _head;
    std::string _body;
};
