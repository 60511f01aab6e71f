#pragma once
// The object pool: one pool per template, a stack of inactive copies each, reused on spawn.
// Pools are static and outlive scene loads; copies that died with their scene are swept out, so
// what a pool holds stays the size of one scene's use however many scenes were played.
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"

class ObjectPool {
public:
    // An active copy of the template at this world position and rotation: a returned copy when
    // the pool holds one, else a new copy named "<template> (<n>)". Null without a runtime.
    static pw::GameObject* Spawn(const pw::Template& t, pw::Vec3 pos, pw::Quat rot);
    // Deactivates the copy and keeps it for reuse. An object no pool made is destroyed instead.
    static void Return(pw::GameObject* instance);
    // The copy goes back by itself after `seconds` of game time (a copy no pool made: nothing).
    static void ReturnAfter(pw::GameObject* instance, float seconds);
    // Makes `count` more inactive copies of the template ahead of play, so the copies a match
    // needs at once are there without building any while it runs.
    static void Prewarm(const pw::Template& t, int count);

    // Inactive copies the template's pool holds (dead ones included until a spawn or a prewarm
    // sweeps them out).
    static size_t InactiveCount(const std::string& templateName);
    // Copies of the template's pool still tracked (dead ones included until the next sweep).
    static size_t CopyCount(const std::string& templateName);
    // Forgets every pool; for a fresh runtime (tests).
    static void Clear();

private:
    struct Pool {
        int created = 0;
        std::vector<pw::Ref<pw::GameObject>> inactive;
        std::vector<pw::Ref<pw::GameObject>> copies;  // every copy made, alive or not yet swept
    };
    static pw::GameObject* TakeInactive(Pool& pool);
    static void Sweep(std::vector<pw::Ref<pw::GameObject>>& list);
    // Room in the stack for every live copy, grown by doubling.
    static void Track(Pool& pool, pw::GameObject* copy);
    // Names a new copy and marks it as the pool's.
    static pw::GameObject* Named(const pw::Template& t, Pool& pool, pw::GameObject* created);

    static inline std::map<std::string, Pool, std::less<>> pools_;
};
