/*
 * Turns the argument list into the fields of CommandLine in one pass from left to right, and holds
 * the help text and the language codes. Parse stores each option as it meets it; text that must be
 * a number, a size, an ad format, a language or a panel goes through a check first. The first
 * argument it cannot accept ends the pass with a message in error and a false result. Nothing is
 * acted on here: the caller reads the fields afterwards, and a field whose option was absent keeps
 * its default from the header.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "content/PanelNames.h"

namespace pelliwick {

namespace {

// Accepts text only when the whole of it is one number that fits T. from_chars skips no leading
// space and takes no plus sign, and it reports overflow through ec; an unsigned T, such as the
// seed's, also refuses a minus sign.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops happily at the first character it cannot use, so "60fps" would read as 60;
    // comparing end with the end of the text refuses it.
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first small "x": "540x960" has it at index 3, which gives w = 540 and h = 960.
// Both sides must lie between 100 and 8192, ends included.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    // Without this test npos + 1 would wrap to 0, both halves would be the whole text, and "540"
    // would pass as 540x540.
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 100 && h >= 100 &&
           w <= 8192 && h <= 8192;
}

// The match is exact, capitals included. The names are repeated in the message for --preview-ad
// and in the help text, so a new format has to be added in all three places.
bool IsAdFormat(std::string_view name) {
    for (const char* format : {"interstitial", "rewarded", "banner", "mrec", "app_open"})
        if (name == format) return true;
    return false;
}

}  // namespace

// The adjacent literals join into one string. Parse does not read this text, so an option added
// there needs its own line here.
std::string CommandLine::HelpText() {
    return "Usage: pelliwick [options]\n"
           "Pelliwick, a one-thumb snowball racing game.\n\n"
           "General:\n"
           "  --help               show this text and exit\n"
           "  --version            print the version and exit\n"
           "  --data-dir DIR       keep the save store, analytics, crash log and logs in DIR\n"
           "  --config-dir DIR     read the user's settings.json (and remote_config.json) from DIR\n"
           "  --asset-dir DIR      read the game's data files from DIR instead of the built-in data/\n"
           "  --seed S             seed the random generator (repeatable runs)\n"
           "  --print-settings     print the merged settings (secrets masked) and exit\n\n"
           "Window:\n"
           "  --size WxH           window size in pixels (default 540x960, portrait)\n"
           "  --fps N              frame-rate cap (default 60)\n"
           "  --no-vsync           switch vertical sync off\n"
           "  --screenshot FILE    save frame N (see --frames, default 5) as a PNG and exit\n"
           "  --showcase           open the renderer showcase instead of the game\n"
           "  --lang CODE          run as on a device set to that language (EN VI FR DE IT JP KR\n"
           "                       PT RU ES ZH); the language remembered from earlier runs is\n"
           "                       forgotten, so the game picks this one\n"
           "  --open-panel NAME    open a panel at start for a look: home, setting, rate, network,\n"
           "                       adsblock, shop (after the loading; loading: the start as it is)\n"
           "  --level N            go straight to level N (from 1); the stored level is not changed\n"
           "  --end-match win|lose start the first match and end it a second later as the player's\n"
           "                       win (pays a mid-track reward and stores the next level, as a win\n"
           "                       does) or a computer's win\n"
           "  --autoplay           the built-in bot plays the player's racer (watch it in the window)\n"
           "  --levels N           with --autoplay: play N matches, one JSON line each, then exit\n"
           "                       (headless default 1; a lost match replays its level)\n\n"
           "Headless and tools:\n"
           "  --headless           run the game loop without a window or sound device\n"
           "  --frames N           stop after N frames\n"
           "  --realtime           pace a headless run to the wall clock (by default it is a\n"
           "                       simulation: both clocks advance one frame step per frame)\n"
           "  --notifications      print the scheduled reminders (id, local fire time, title, text)\n"
           "  --prefs              print every stored key with its type and value (after the run\n"
           "                       when --headless --frames N is given, else at once) and exit\n"
           "  --offline            treat the network as unreachable\n"
           "  --preview-ad FORMAT  once the ad layer is up, show one house ad: interstitial,\n"
           "                       rewarded, banner, mrec or app_open\n"
           "  --dev-host           behave as on the development host (short-circuits some ad and\n"
           "                       analytics operations)\n";
}

// Compares a capitalised copy of the code with the table, so "fr" and "FR" both give French. A
// longer form such as "fr-FR" matches no entry and gives Unknown.
pw::SystemLanguage CommandLine::LanguageForCode(std::string_view code) {
    using L = pw::SystemLanguage;
    struct Entry {
        const char* code;
        L language;
    };
    static constexpr Entry kCodes[] = {
        {"EN", L::English}, {"VI", L::Vietnamese}, {"FR", L::French},  {"DE", L::German},
        {"IT", L::Italian}, {"JP", L::Japanese},   {"KR", L::Korean},  {"PT", L::Portuguese},
        {"RU", L::Russian}, {"ES", L::Spanish},    {"ZH", L::Chinese},
    };
    std::string upper;
    // toupper is undefined for negative values other than EOF, which a plain char can hold for
    // bytes outside ASCII; hence the cast to unsigned char.
    for (char c : code) upper += char(std::toupper(static_cast<unsigned char>(c)));
    for (const Entry& e : kCodes)
        if (upper == e.code) return e.language;
    return L::Unknown;
}

// Index 0 is skipped because it holds the program's name. When an option is repeated the last
// value stays, and after a failure the fields set by earlier options keep their values. Options
// are not checked against each other, and --help does not end the pass, so a bad option after it
// still makes the result false.
bool CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        std::string v;
        // Moves i on to the next argument and copies it into v, so the loop does not read the
        // value as an option. The argument is taken as it stands, even with a leading dash, which
        // is how "--frames -5" gets as far as the range check.
        auto value = [&]() {
            if (i + 1 >= argc) {
                error = "missing value after " + std::string(a);
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Here a still views the option itself, although value() has moved i, so the message
        // starts with the option's name. It returns false so that a branch can set the error and
        // leave in one statement.
        auto fail = [&](const std::string& why) {
            error = std::string(a) + " " + why;
            return false;
        };
        if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--version")
            version = true;
        else if (a == "--headless")
            headless = true;
        else if (a == "--realtime")
            realtime = true;
        else if (a == "--showcase")
            showcase = true;
        else if (a == "--no-vsync")
            noVsync = true;
        else if (a == "--notifications")
            notifications = true;
        else if (a == "--offline")
            offline = true;
        else if (a == "--dev-host")
            devHost = true;
        else if (a == "--print-settings")
            printSettings = true;
        else if (a == "--prefs")
            prefs = true;
        else if (a == "--autoplay")
            autoplay = true;
        else if (a == "--levels") {
            if (!value()) return false;
            // 0 is refused because the field's default of 0 already means that no count was given.
            if (!ParseNumber(v, levels) || levels < 1 || levels > 100000) return fail("needs a whole number from 1");
        } else if (a == "--frames") {
            if (!value()) return false;
            // 0 is a valid count here, since the field marks an absent option with -1.
            if (!ParseNumber(v, frames) || frames < 0) return fail("needs a whole number >= 0");
        } else if (a == "--fps") {
            if (!value()) return false;
            if (!ParseNumber(v, fps) || fps < 1 || fps > 1000) return fail("needs a whole number from 1 to 1000");
        } else if (a == "--level") {
            if (!value()) return false;
            // Levels are counted from 1 on the command line; 0 is left to mean the stored level.
            if (!ParseNumber(v, level) || level < 1 || level > 100000) return fail("needs a whole number from 1");
        } else if (a == "--end-match") {
            if (!value()) return false;
            if (v != "win" && v != "lose") return fail("needs win or lose");
            endMatch = v;
        } else if (a == "--seed") {
            if (!value()) return false;
            if (!ParseNumber(v, seed)) return fail("needs a whole number");
            // Any 64-bit unsigned value is a valid seed, 0 included, so a separate flag has to
            // tell whether one was given.
            seedGiven = true;
        } else if (a == "--size") {
            if (!value()) return false;
            if (!ParseSize(v, width, height)) return fail("needs WIDTHxHEIGHT, e.g. 540x960");
        } else if (a == "--preview-ad") {
            if (!value()) return false;
            if (!IsAdFormat(v)) return fail("needs one of: interstitial, rewarded, banner, mrec, app_open");
            previewAd = v;
        } else if (a == "--lang") {
            if (!value()) return false;
            language = LanguageForCode(v);
            // Unknown in this field means that the locale decides, so a mistyped code has to stop
            // here or it would pass as if --lang were absent.
            if (language == pw::SystemLanguage::Unknown) return fail("needs one of EN VI FR DE IT JP KR PT RU ES ZH");
        } else if (a == "--open-panel") {
            if (!value()) return false;
            // The check and the list in the message both come from PanelNames, so no panel names
            // are spelt out here.
            if (!PanelNames::IsKnown(v)) return fail("needs one of " + PanelNames::List());
            openPanel = v;
        } else if (a == "--screenshot") {
            if (!value()) return false;
            // File and directory names are stored unchecked, here and in the three options below.
            screenshot = v;
        } else if (a == "--data-dir") {
            if (!value()) return false;
            dataDir = v;
        } else if (a == "--config-dir") {
            if (!value()) return false;
            configDir = v;
        } else if (a == "--asset-dir") {
            if (!value()) return false;
            assetDir = v;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

}  // namespace pelliwick
