/*
 * Ties each object to a shared life token that holds its address until destruction, and passes
 * destroy requests for live objects to the current Runtime; without one, such requests do nothing.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace pw {

namespace {
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(NextId()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Runtime* rt = Runtime::Current()) rt->RequestDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Runtime* rt = Runtime::Current()) rt->DestroyNow(object);
}

}  // namespace pw
