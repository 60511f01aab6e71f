#pragma once
// A bridge template for every bridge kind ("PlainBridge" ... "Bridge_Ice_Auto_x2") and the
// direction arrow ("Arrow"). A bridge's origin is the middle of its near end, on the island's
// far edge; its endPos is where the next element starts. Snow-filled kinds grow their deck
// (objLand, scaled along z) from zero; transport kinds carry their racer.
#include "course/BridgeData.h"

namespace pw {
class Runtime;
}

namespace content {

struct CourseData;

constexpr const char* kArrow = "Arrow";
constexpr const char* kRayCar = "RayCar";
// The template name of a bridge kind.
const char* BridgeTemplateName(BridgeType type);

void RegisterBridgeTemplates(pw::Runtime& rt, const CourseData& data);
// Every kind with its template, as the course builders hold them.
BridgeData BridgeTemplates(pw::Runtime& rt);

}  // namespace content
