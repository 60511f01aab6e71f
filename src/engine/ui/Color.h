#pragma once
// The UI uses the one colour type of the engine.
#include "engine/Color.h"
