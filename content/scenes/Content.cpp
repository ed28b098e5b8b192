/*
 * Starts asset making first, so worker threads can run while the scenes, templates and text
 * resource are registered. The two Get calls serve only to register. The bomb burst is not among
 * them: building the play screen registers it.
 */
#include "content/scenes/Content.h"

#include "content/components/AssetWarmup.h"
#include "content/scenes/BoardAndShapeTemplates.h"
#include "content/scenes/BoardTemplate.h"
#include "content/scenes/BreakEffectTemplate.h"
#include "content/scenes/GamePlayTemplate.h"
#include "content/scenes/MainSceneBuilder.h"
#include "content/scenes/SplashScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll(bool workerThreads) {
    if (workerThreads) AssetWarmup::Start();
    else AssetWarmup::StartStepwise();
    engine::SceneManager::Register(SplashScene::kName, SplashScene::Build);
    engine::SceneManager::Register(MainSceneBuilder::kName, MainSceneBuilder::Build);
    RegisterBoardAndShapeTemplates();
    RegisterBoardTemplate();
    BreakEffectTemplate::Get();
    GamePlayTemplate::Get();
}

}  // namespace content
