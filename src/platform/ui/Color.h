#pragma once
// The UI uses the one colour type of the platform.
#include "platform/Color.h"
