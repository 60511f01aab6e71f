#pragma once
// A loopback HTTP server that never finishes an answer: to every connection it sends one byte
// of a never-ending response every `gap`, from the status line on. Each read sees data well
// within any per-read time-out, so only an overall deadline ends a request to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace pwtest {

class TrickleServer {
public:
    explicit TrickleServer(std::chrono::milliseconds gap = std::chrono::milliseconds(50)) : gap_(gap) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 16);
        socklen_t size = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    // Closes every connection, so a client still reading gets the end of the stream.
    ~TrickleServer() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int connections() const { return connections_; }

private:
    void Run() {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000000\r\n\r\n";
        std::vector<std::pair<int, size_t>> clients;  // socket, bytes sent
        while (!stop_) {
            pollfd wait{listen_, POLLIN, 0};
            if (::poll(&wait, 1, int(gap_.count())) > 0) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0) clients.push_back({fd, 0}), ++connections_;
            }
            for (auto& [fd, sent] : clients) {
                char drain[4096];
                while (::recv(fd, drain, sizeof drain, 0) > 0) {
                }
                const char next = sent < head.size() ? head[sent] : ' ';
                if (::send(fd, &next, 1, MSG_NOSIGNAL) == 1) ++sent;
            }
        }
        for (auto& client : clients) ::close(client.first);
        ::close(listen_);
    }

    std::chrono::milliseconds gap_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace pwtest
