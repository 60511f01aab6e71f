#pragma once
// Kinds of animal: bosses chase racers, normal animals and creeps drop coins, rainbow bosses wear down.
enum class AnimalType : int { Boss = 0, Normal = 1, Crep = 2, RainbowBoss = 3 };
