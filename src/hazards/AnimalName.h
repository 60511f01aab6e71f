/*
 * Keys by which an animal's catalogue entry is looked up; values count up from None at 0, so a
 * name inserted mid-list renumbers the later ones.
 */
#pragma once
// The animals of the catalogue.
enum class AnimalName : int {
    None = 0, Fox, Elephant, Bear, Ox, Hog, Penguin, Reindeer, Gazelle, Rabbit, Sheep, Tortoise,
    Cow, Baboon, BearBrown, Bison, Bull, Lion, Moose, WildBeest,
    Rainbow_Blue, Rainbow_Green, Rainbow_Orange, Rainbow_Creepy,
};
