#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct SceneState {
    std::map<std::string, std::function<void(Scene&)>> builders;
    std::unique_ptr<Scene> active;
};

// Never freed, so no scene is torn down during static destruction; the Engine unloads it.
SceneState& state() {
    static auto* s = new SceneState;
    return *s;
}

}  // namespace

namespace detail {
// The Engine's end: unloads the loaded scene while the engine still exists.
void UnloadActiveScene() {
    auto& st = state();
    if (!st.active) return;
    st.active->Unload();
    st.active.reset();
}
}  // namespace detail

void SceneManager::Register(std::string name, std::function<void(Scene&)> build) {
    state().builders[std::move(name)] = std::move(build);
}

Scene& SceneManager::LoadScene(const std::string& name) {
    auto& st = state();
    std::function<void(Scene&)> build;
    auto it = st.builders.find(name);
    if (it != st.builders.end()) build = it->second;
    else if (!name.empty()) Debug::LogError("LoadScene: unknown scene \"" + name + "\"; loading an empty scene");

    // The old scene is still the loaded one while its objects go, so their OnDestroy can find it.
    detail::UnloadActiveScene();
    st.active = std::make_unique<Scene>(name);
    Scene& scene = *st.active;
    detail::BeginBuild();
    try {
        if (build) build(scene);
    } catch (...) {
        detail::EndBuild(scene.roots());
        throw;
    }
    detail::EndBuild(scene.roots());
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Engine::Exists()) {
        LoadScene(name);
        op->isDone = true;
        return op;
    }
    auto& impl = Engine::Get().impl();
    impl.pendingLoads.push_back({name, op, impl.frameCount + 1});
    return op;
}

Scene* SceneManager::activeScene() { return state().active.get(); }

void SceneManager::Clear() { state().builders.clear(); }

}  // namespace engine
