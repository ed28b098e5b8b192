#pragma once
// Scenes by name. A scene is built by a registered function. Loading replaces the loaded scene:
// the old one's objects are destroyed at the end of the frame in which the load completes.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncOperation {
    bool isDone = false;
};

class SceneManager {
public:
    static void Register(std::string name, std::function<void(Scene&)> build);
    // Loads at once (used by the app and tests for the first scene).
    static Scene& LoadScene(const std::string& name);
    // Completes at the end of the next frame; isDone turns true then.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* activeScene();
    static void Clear();
};

}  // namespace engine
