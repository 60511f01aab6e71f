#pragma once
// A loopback HTTP server for one test, on a free port of 127.0.0.1; it stops with the test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace pwtest {

class LoopbackServer {
public:
    LoopbackServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace pwtest
