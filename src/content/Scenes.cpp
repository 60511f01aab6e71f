#include "content/Scenes.h"

#include "content/LoadingManagers.h"
#include "platform/core/Runtime.h"

namespace content {

namespace {

void BuildLoading(pw::Runtime& rt) { BuildAppManagers(rt); }

void BuildMain(pw::Runtime& rt) { rt.CreateObject("Level"); }

}  // namespace

void RegisterScenes(pw::Runtime& runtime) {
    runtime.RegisterScene("Loading", BuildLoading);
    runtime.RegisterScene("Main", BuildMain);
}

}  // namespace content
