// The root that gives screens and the character figure the game manager and the player without
// looking the singleton up themselves. Holds neither (the game manager owns both).
// Depends on GameManager and Player.
#pragma once

class GameManager;
class Player;

namespace eng {
class Node;
}

class GameObject {
public:
    // Fills both fields from GameManager::sharedGameManager().
    GameObject();
    virtual ~GameObject() = default;

    virtual GameManager* getGameManager() const;
    virtual void setGameManager(GameManager* manager);
    virtual Player* getPlayer() const;
    virtual void setPlayer(Player* p);

    // Hides the node and takes it out of its parent; an end-of-animation callback.
    void callRemove(eng::Node* node);

protected:
    GameManager* gameManager = nullptr;  // not owned
    Player* player = nullptr;            // not owned: the game manager's player
};
