#pragma once
// An http(s) address split the way cpp-httplib wants it: the scheme-host-port part for the
// client and the path with its query for the request.
#include <optional>
#include <string>
#include <string_view>

namespace pw {

struct HttpAddress {
    std::string origin;  // "http://127.0.0.1:8080"
    std::string path;    // "/collect?x=1", "/" when empty
    bool https = false;

    static std::optional<HttpAddress> Parse(std::string_view url);
};

}  // namespace pw
