/*
 * Creates the single shared world on the first Instance() call.
 */
#include "platform/render/RenderWorld.h"

namespace pw {

RenderWorld& RenderWorld::Instance() {
    static RenderWorld world;
    return world;
}

}  // namespace pw
