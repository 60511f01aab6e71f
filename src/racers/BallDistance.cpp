/*
 * Derives the object's local z from its own x scale on each update, zeroing x and y.
 */
#include "racers/BallDistance.h"

#include "engine/core/Transform.h"

float BallDistance::DistanceFor(float scale) { return scale <= 1.0f ? 0.35f : (scale - 1.0f) / 9.0f * 0.3f + 0.35f; }

void BallDistance::Update() { transform()->SetLocalPosition({0, 0, DistanceFor(transform()->localScale().x)}); }
