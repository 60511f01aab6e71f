#pragma once
// A creep: idles, wanders once after its fifth idle loop and dies by itself at its tenth; a ball
// that hits it before its wander ends flips it over and it drops coins.
#include "hazards/Animal.h"

class AnimalCreep : public Animal {};
