/*
 * Loads the main scene in the background from the splash scene, checking twice a second until the
 * load reports done.
 */
#include "screens/Head.h"

#include "engine/core/SceneManager.h"
#include "engine/flow/Coroutine.h"

namespace game {

void Head::Start() { Invoke(&Head::StartLoading, 0); }

void Head::StartLoading() { StartCoroutine(LoadMainScene()); }

Task Head::LoadMainScene() {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(MAIN_SCENE_NAME);
    while (load && !load->isDone) co_await WaitForSeconds(LOAD_POLL_INTERVAL);
}

}  // namespace game
