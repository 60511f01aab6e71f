/*
 * Gathers stateless helpers; the only thing kept between calls is the login-day count, which lives
 * in the preference store.
 */
#include "core/GameHelper.h"

#include <chrono>
#include <vector>

#include "core/PrefKeys.h"
#include "core/Utf16.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

void GameHelper::RemoveAllChildOnEditor(pw::Transform* t) {
    if (!t) return;
    std::vector<pw::GameObject*> children;
    // Copies the children first, because immediate destruction changes the list being walked.
    for (pw::Transform* child : t->children()) children.push_back(child->gameObject());
    for (auto it = children.rbegin(); it != children.rend(); ++it) pw::Object::DestroyImmediate(*it);
}

void GameHelper::RemoveAllChild(pw::Transform* t, pw::GameObject* other) {
    if (!t) return;
    for (int i = t->childCount() - 1; i >= 0; --i) {
        pw::GameObject* child = t->GetChild(i)->gameObject();
        // A null `other` matches no child, so all of them go.
        if (child != other) pw::Object::Destroy(child);
    }
}

pw::Color GameHelper::SetColorAlpha(pw::Color c, float a) {
    c.a = a;
    return c;
}

std::string GameHelper::UTF8TOUnicode(std::string_view s) { return Utf16::ToUtf8(Utf16::FromUtf8(s)); }

namespace {

int DayOfYear(const pw::LocalDateTime& date) {
    using namespace std::chrono;
    sys_days day{year{date.year} / month{unsigned(date.month)} / std::chrono::day{unsigned(date.day)}};
    // Counts from 1: 1 January is 0 days in and gives 1, 1 February is 31 days in and gives 32.
    return int((day - sys_days{year{date.year} / January / 1}).count()) + 1;
}

}  // namespace

// The device's clock, so tests and the desktop build supply the local date the same way.
int GameHelper::CurrentTimeInSecond() { return int(pw::Services::Device().Now().ToEpochSeconds()); }

std::string GameHelper::GetUserLoginDay() {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    if (!store) {
        pw::Log::Warning("[store] no preference store is open; the login day is reported as D0 and not counted");
        return "D0";
    }
    int today = DayOfYear(pw::Services::Device().Now());
    // On the very first call any day beats the default -1, so DayPlay goes from -1 to 0 and the
    // label is "D0". A second call that day finds today equal to the stored day and leaves the
    // count alone.
    if (today > store->GetInt(PrefKeys::DayOfYear, -1)) {
        store->SetInt(PrefKeys::DayOfYear, today);
        store->SetInt(PrefKeys::DayPlay, store->GetInt(PrefKeys::DayPlay, -1) + 1);
    }
    return "D" + std::to_string(store->GetInt(PrefKeys::DayPlay, -1));
}
