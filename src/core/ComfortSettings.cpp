/*
 * Maps each comfort option to one integer in the preference store, 1 for on and 0 for off. Nothing
 * is cached, so a read reflects the latest write.
 */
#include "core/ComfortSettings.h"

#include "core/PrefKeys.h"
#include "engine/store/PreferenceStore.h"

namespace {

bool Read(const char* key) {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    // A missing store or key reads as off.
    return store && store->GetInt(key, 0) != 0;
}

void Write(const char* key, bool on) {
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(key, on ? 1 : 0);
}

}  // namespace

bool ComfortSettings::ColorBlind() { return Read(PrefKeys::ColorBlind); }
bool ComfortSettings::CalmMotion() { return Read(PrefKeys::CalmMotion); }
void ComfortSettings::SetColorBlind(bool on) { Write(PrefKeys::ColorBlind, on); }
void ComfortSettings::SetCalmMotion(bool on) { Write(PrefKeys::CalmMotion, on); }
