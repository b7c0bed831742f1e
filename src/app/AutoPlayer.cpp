#include "app/AutoPlayer.h"

#include "gameplay/SceneManager.h"

namespace QVBaseCore {

void AutoPlayer::Update() {
    SceneManager* scene = SceneManager::Instance();
    if (!scene || !scene->isLevelReady() || scene->isOnDrop || scene->isOnMoveAnimation) return;
    scene->BeginDrop();
    ++_drops;
}

}  // namespace QVBaseCore
