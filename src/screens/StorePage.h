#pragma once
// The game's page in the app store: the address comes from the settings (app.store_url, whose
// query is replaced, and app.id as its "id"), and it opens through the device's web opener,
// which takes plain http(s) addresses only.
#include <string>
#include <string_view>

class StorePage {
public:
    static constexpr const char* kDefaultBase = "https://play.google.com/store/apps/details";

    // base without its query or fragment + "?id=" + the percent-encoded id; empty when the id is.
    static std::string Address(std::string_view base, std::string_view appId);
    // The address from the current settings.
    static std::string Address();
    // Opens the page; false (with a log line) when there is no address or the device refused it.
    static bool Open();
};
