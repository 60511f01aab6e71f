#include "core/ObjectPool.h"

#include <algorithm>

#include "core/PoolMember.h"
#include "engine/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

pw::GameObject* ObjectPool::Spawn(const pw::Template& t, pw::Vec3 pos, pw::Quat rot) {
    pw::Runtime* runtime = pw::Runtime::Current();
    if (!runtime) {
        pw::Log::Error("[pool] no runtime is running; spawn objects from inside the game loop");
        return nullptr;
    }
    Pool& pool = pools_[t.name];
    if (pw::GameObject* reused = TakeInactive(pool)) {
        // Placed while still inactive, so code that runs on activation already sees the new
        // position.
        reused->transform()->SetPositionAndRotation(pos, rot);
        reused->SetActive(true);
        return reused;
    }
    return Named(t, pool, runtime->templates().Instantiate(t, pos, rot));
}

pw::GameObject* ObjectPool::Named(const pw::Template& t, Pool& pool, pw::GameObject* created) {
    if (!created) {
        pw::Log::Error("[pool] template '" + t.name + "' built no object; check its builder");
        return nullptr;
    }
    created->name = t.name + " (" + std::to_string(++pool.created) + ")";
    auto* member = created->AddComponent<PoolMember>();
    member->pool = t.name;
    member->giveBack = &ObjectPool::Return;
    Track(pool, created);
    return created;
}

void ObjectPool::Sweep(std::vector<pw::Ref<pw::GameObject>>& list) {
    std::erase_if(list, [](const pw::Ref<pw::GameObject>& ref) {
        const pw::GameObject* copy = ref.Get();
        return !copy || copy->IsDestroyRequested();
    });
}

// Every live copy fits in the stack, so a return never grows it. The lists grow by doubling,
// and copies that died with an earlier scene are swept out before they would.
void ObjectPool::Track(Pool& pool, pw::GameObject* copy) {
    if (pool.copies.size() == pool.copies.capacity()) {
        Sweep(pool.copies);
        Sweep(pool.inactive);
    }
    pool.copies.emplace_back(copy);
    if (pool.inactive.capacity() < pool.copies.size())
        pool.inactive.reserve(std::max(pool.copies.size(), 2 * pool.inactive.capacity()));
}

// The copies are built switched off: none of them wakes, plays or joins the physics world before
// its first spawn, which then goes as for a copy built at that moment.
void ObjectPool::Prewarm(const pw::Template& t, int count) {
    pw::Runtime* runtime = pw::Runtime::Current();
    if (!runtime) return;
    Pool& pool = pools_[t.name];
    // Prewarming comes with a new scene: the copies of the last one are gone.
    Sweep(pool.inactive);
    Sweep(pool.copies);
    for (int i = 0; i < count; ++i)
        if (pw::GameObject* copy = Named(t, pool, runtime->templates().InstantiateInactive(t))) Return(copy);
}

// A later call replaces the earlier time: at game time 12 with 3 seconds, the copy is due at 15.
void ObjectPool::ReturnAfter(pw::GameObject* instance, float seconds) {
    if (auto* member = instance ? instance->GetComponent<PoolMember>() : nullptr)
        member->returnAt = pw::Time::time() + double(seconds);
}

pw::GameObject* ObjectPool::TakeInactive(Pool& pool) {
    while (!pool.inactive.empty()) {
        pw::GameObject* candidate = pool.inactive.back().Get();
        pool.inactive.pop_back();
        // Handles to copies that died with their scene read as null; those, and copies already
        // marked for destruction, leave the stack for good here.
        if (!candidate || candidate->IsDestroyRequested()) continue;
        if (auto* member = candidate->GetComponent<PoolMember>()) member->inPool = false;
        return candidate;
    }
    return nullptr;
}

void ObjectPool::Return(pw::GameObject* instance) {
    if (!instance || !instance->IsAlive()) return;
    auto* member = instance->GetComponent<PoolMember>();
    // Looks the pool up without creating it, so an object with no marker, or one whose pool was
    // cleared, takes the destroy branch.
    auto pool = member ? pools_.find(member->pool) : pools_.end();
    if (pool == pools_.end()) {
        pw::Log::Warning("Object '" + instance->name + "' wasn't spawned from a pool. Destroying it instead.");
        pw::Object::Destroy(instance);
        return;
    }
    if (member->inPool) return;  // a second return would hand the same copy out twice
    // Set before the copy is switched off, so a Return made from a disable handler stops at the
    // check above.
    member->inPool = true;
    instance->SetActive(false);
    pool->second.inactive.emplace_back(instance);
}

size_t ObjectPool::InactiveCount(const std::string& templateName) {
    auto it = pools_.find(templateName);
    return it == pools_.end() ? 0 : it->second.inactive.size();
}

size_t ObjectPool::CopyCount(const std::string& templateName) {
    auto it = pools_.find(templateName);
    return it == pools_.end() ? 0 : it->second.copies.size();
}

void ObjectPool::Clear() { pools_.clear(); }
