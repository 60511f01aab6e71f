#include "content/Scenes.h"

#include "platform/core/Runtime.h"

namespace content {

namespace {

void BuildLoading(pw::Runtime& rt) {
    pw::GameObject* managers = rt.CreateObject("Managers");
    rt.DontDestroyOnLoad(managers);
}

void BuildMain(pw::Runtime& rt) { rt.CreateObject("Level"); }

}  // namespace

void RegisterScenes(pw::Runtime& runtime) {
    runtime.RegisterScene("Loading", BuildLoading);
    runtime.RegisterScene("Main", BuildMain);
}

}  // namespace content
