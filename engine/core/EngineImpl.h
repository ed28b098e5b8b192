#pragma once
// Engine-internal: the state of the live engine shared by the engine's own source files.
#include <memory>
#include <string>
#include <vector>

#include "engine/flow/CoroutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "engine/flow/InvokeScheduler.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/flow/TimerManager.h"
#include "engine/anim/TweenManager.h"

namespace engine {

class Component;
class GameObject;

struct Engine::Impl {
    explicit Impl(IPlatform& p) : platform(p) {}

    IPlatform& platform;
    CoroutineScheduler coroutines;
    InvokeScheduler invokes;
    TweenManager tweens;
    TimerManager timers;
    InputQueue input;

    double time = 0;
    float deltaTime = 0;
    long frameCount = 0;
    int step = 0;  // 1..9 while a frame runs, 0 between frames
    bool inFrame = false;
    bool drewLastFrame = false;
    bool labelsLastFrame = false;  // the immediate GUI drew something in the last frame

    int targetFrameRate = -1;
    int vSyncCount = 1;

    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startBatch;  // scratch
    std::vector<Ref<GameObject>> pendingDestroy;
    std::vector<Ref<Component>> pendingDestroyComponents;
    std::vector<Ref<Component>> liveScratch;  // the frame's one walk of live components, for Update and OnGUI

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        long frame;
    };
    std::vector<PendingLoad> pendingLoads;
};

}  // namespace engine
