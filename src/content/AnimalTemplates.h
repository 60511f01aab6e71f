#pragma once
// The animal catalogue's templates: bosses, normal animals, creeps and the rainbow bosses, each
// a model of primitives with its walk, run, idle, hit and fly clips.
#include <string>

#include "match/state/AnimalName.h"
#include "match/state/AnimalRegister.h"

namespace pw {
class Runtime;
}

namespace content {

struct CourseData;

// The template name of one catalogue animal.
std::string AnimalTemplateName(AnimalName name);
void RegisterAnimalTemplates(pw::Runtime& rt);
// The catalogue over the registered templates, with the wander speeds of the course data.
AnimalRegister AnimalCatalogue(pw::Runtime& rt, const CourseData& data);

}  // namespace content
