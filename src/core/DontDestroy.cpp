/*
 * Asks the running runtime to keep this object; without one, does nothing.
 */
#include "core/DontDestroy.h"

#include "engine/core/Runtime.h"

void DontDestroy::Awake() {
    if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
}
