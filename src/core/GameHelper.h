#pragma once
// Static helpers the game shares: child removal, colour alpha, text re-encoding, enum casts,
// local time in seconds and days, and the analytics login-day label.
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace pw {
class GameObject;
class Transform;
}  // namespace pw

class GameHelper {
public:
    // Every child of t is gone when this returns.
    static void RemoveAllChildOnEditor(pw::Transform* t);
    // Every child of t but `other` goes at the end of the frame (walked from last to first).
    static void RemoveAllChild(pw::Transform* t, pw::GameObject* other);
    static pw::Color SetColorAlpha(pw::Color c, float a);
    // UTF-8 to UTF-16 and back: valid text comes back unchanged, each malformed sequence
    // becomes U+FFFD.
    static std::string UTF8TOUnicode(std::string_view s);

    template <class T>
    static T ToEnum(int value) {
        return static_cast<T>(value);
    }

    // Whole seconds from 1970-01-01 00:00 to the local date and time now.
    static int CurrentTimeInSecond();
    static int GetDayNow() { return CurrentTimeInSecond() / 86400; }
    // "D" + the number of local days (minus one) on which this was called.
    static std::string GetUserLoginDay();
};
