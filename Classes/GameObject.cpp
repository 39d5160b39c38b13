// The manager-and-player root of screens; depends on GameManager and eng/Node.h.
#include "GameObject.h"

#include "GameManager.h"
#include "eng/Node.h"

GameObject::GameObject() : gameManager(GameManager::sharedGameManager()) {
    player = gameManager ? gameManager->player.get() : nullptr;
}

GameManager* GameObject::getGameManager() const { return gameManager; }

void GameObject::setGameManager(GameManager* manager) { gameManager = manager; }

Player* GameObject::getPlayer() const { return player; }

void GameObject::setPlayer(Player* p) { player = p; }

void GameObject::callRemove(eng::Node* node) {
    if (!node) return;
    // Kept alive to the end of this call: the caller is often one of the node's own actions.
    eng::RefPtr<eng::Node> keep(node);
    node->setVisible(false);
    node->removeFromParent();
}
