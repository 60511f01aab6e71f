/*
 * Stores this zone's score in the shared value when a tagged SnowBall enters.
 */
#include "racers/ScoreWin.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "racers/SnowBall.h"

void ScoreWin::OnTriggerEnter(pw::Collider& other) {
    if (other.tag() == "SnowBall" && other.GetComponent<SnowBall>()) score = curScore;
}
