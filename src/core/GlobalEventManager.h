#pragma once
// An app-wide event channel: a two-object GlobalEvent and an argument-less UpdateProperties.
// It announces itself on its first frame and on its destruction.
#include <any>

#include "core/SingletonComponent.h"
#include "engine/Event.h"

class GlobalEventManager : public SingletonComponent<GlobalEventManager> {
public:
    pw::Event<const std::any&, const std::any&> GlobalEvent;
    pw::Event<> UpdateProperties;

    void Start() override;
    void OnUpdateProperties();
    void OnDestroy() override;

private:
    void Announce();
};
