#pragma once
// Marks an object of a doll stage; it has no behaviour.
#include "engine/core/Component.h"

class CheckDoll : public pw::Component {};
