/*
 * Splits an address at the first slash or question mark after the scheme, and returns nothing for
 * another scheme, an empty host, or a space or control character anywhere.
 */
#include "engine/local/HttpAddress.h"

namespace pw {

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url) {
    HttpAddress a;
    size_t start = 0;
    if (url.rfind("http://", 0) == 0) start = 7;
    else if (url.rfind("https://", 0) == 0) start = 8, a.https = true;
    else return std::nullopt;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return std::nullopt;
    const size_t slash = url.find_first_of("/?", start);
    const std::string_view host = url.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (host.empty()) return std::nullopt;
    a.origin = std::string(url.substr(0, start)) + std::string(host);
    a.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    if (a.path[0] == '?') a.path = "/" + a.path;
    return a;
}

}  // namespace pw
