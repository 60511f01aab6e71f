/*
 * Holds the process's one RenderWorld, constructed on the first call.
 */
#include "engine/render/RenderWorld.h"

namespace pw {

RenderWorld& RenderWorld::Current() {
    static RenderWorld world;
    return world;
}

}  // namespace pw
