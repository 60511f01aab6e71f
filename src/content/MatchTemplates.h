#pragma once
// The match's other templates: the coin, the smoke puff, the firework and the snow break, the
// animal bosses and the rainbow boss of the catalogue, and the five prepared courses
// ("Course_1" ... "Course_5", each a course builder holding its layout).
#include <string>

#include "content/AnimalTemplates.h"

namespace pw {
class Runtime;
}

namespace content {

struct CourseData;

constexpr const char* kCoin = "Coin";
constexpr const char* kSmoke = "Smoke";
constexpr const char* kFirework = "Firework";
constexpr const char* kSnowBreak = "SnowBreak";

void RegisterMatchTemplates(pw::Runtime& rt, const CourseData& data);
// The name of prepared course n (0-based).
std::string PreparedCourseName(int n);

}  // namespace content
