/*
 * Raises its two channels on request and at both ends of its life; GlobalEvent carries the
 * object's name and an empty second value.
 */
#include "core/GlobalEventManager.h"

#include <string>

void GlobalEventManager::Start() { Announce(); }

void GlobalEventManager::OnUpdateProperties() { UpdateProperties.Raise(); }

void GlobalEventManager::OnDestroy() {
    UpdateProperties.Raise();
    Announce();
    // Cleared last, so subscribers still get the farewell announcement.
    GlobalEvent.Clear();
}

void GlobalEventManager::Announce() {
    if (GlobalEvent.empty()) return;
    GlobalEvent.Raise(std::any(std::string(name())), std::any());
}
