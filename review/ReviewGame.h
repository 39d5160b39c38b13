// Made-up games for looking at screens in states a new game does not reach at once: opened by
// name with "--game late" (December 2051, grown attributes, relationships, story events and jobs
// behind her), "--game 14" or "--game 16" (the spring she is that age) or "--home ill" (fatigue
// above stamina). Per-game values only, apart from the tasks
// that the game's own check then marks. Depends on ScreenOpeners, GameManager, Player.
#pragma once

#include "ScreenOpeners.h"

class Player;

class ReviewGame {
public:
    // Applies what the request asks for to the game just prepared by ScreenOpeners::open.
    static void prepare(const OpenRequest& request);
    static void makeLate(Player& player);
    static void makeAged(Player& player, int age);
    static void makeIll(Player& player);
};
