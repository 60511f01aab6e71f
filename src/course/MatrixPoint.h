#pragma once
// A marker on a scene point; it carries no behaviour.
#include "engine/core/Component.h"

class MatrixPoint : public pw::Component {};
