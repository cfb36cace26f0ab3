/*
 * Passes scene loads and the active scene's name through to Engine, storing nothing itself.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    Engine::get().requestSceneLoad(name);
}
Scene SceneManager::GetActiveScene() {
    return {Engine::get().activeSceneName()};
}

} // namespace engine
