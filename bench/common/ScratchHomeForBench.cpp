// Every benchmark program runs with its data, config and state folders in a temporary folder.
#include "support/ScratchHome.h"

namespace {
const pwtest::ScratchHome home;
}  // namespace
