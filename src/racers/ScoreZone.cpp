/*
 * Copies this zone's curScore into the shared score when a collider tagged "SnowBall" that also
 * carries a SnowBall enters.
 */
#include "racers/ScoreZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "racers/SnowBall.h"

void ScoreZone::OnTriggerEnter(pw::Collider& other) {
    if (other.tag() == "SnowBall" && other.GetComponent<SnowBall>()) score = curScore;
}
