/*
 * Places boxes and balls in a TestWorld and records the contact hooks an object receives. A test
 * adds the recorder to an object, steps the world, then reads the recorded names.
 */
#pragma once
// Small helpers shared by the physics tests: a hook recorder and object builders.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace pwtest {

// Counts every contact hook its object receives, with the other object's name.
struct ContactRecorder : pw::Component {
    // One entry per call in order of arrival, so a repeated contact shows up as a duplicate. The
    // names are copies and stay readable after the other object is destroyed.
    std::vector<std::string> enters, exits, collisions;
    pw::Collision lastCollision;
    void OnTriggerEnter(pw::Collider& other) override { enters.push_back(other.gameObject()->name); }
    void OnTriggerExit(pw::Collider& other) override { exits.push_back(other.gameObject()->name); }
    void OnCollisionEnter(const pw::Collision& c) override {
        collisions.push_back(c.gameObject->name);
        lastCollision = c;
    }
};

// The size is given as full edge lengths: a box of size 1 at z = 5 has its near face at 4.5.
inline pw::GameObject* MakeBox(TestWorld& w, const std::string& name, const pw::Vec3& pos, const pw::Vec3& size,
                               bool trigger = false) {
    pw::GameObject* go = w.Create(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<pw::BoxCollider>(size);
    box->SetTrigger(trigger);
    return go;
}

// Without withBody the ball gets a collider but no Rigidbody of its own.
inline pw::GameObject* MakeBall(TestWorld& w, const std::string& name, const pw::Vec3& pos, float radius,
                                bool withBody = false) {
    pw::GameObject* go = w.Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<pw::SphereCollider>(radius);
    if (withBody) go->AddComponent<pw::Rigidbody>();
    return go;
}

}  // namespace pwtest
