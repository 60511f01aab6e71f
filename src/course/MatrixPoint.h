#pragma once
// A marker on a scene point; it carries no behaviour.
#include "platform/core/Component.h"

class MatrixPoint : public pw::Component {};
