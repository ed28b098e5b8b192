/*
 * Sets up the game's content in one call. The asset warm-up starts first, so its work can go on
 * while the scene builders are registered by name and the templates are registered or requested.
 */
#include "content/Content.h"

#include "content/AssetWarmup.h"
#include "content/BoardAndShapeTemplates.h"
#include "content/BoardTemplate.h"
#include "content/BreakEffectTemplate.h"
#include "content/GamePlayTemplate.h"
#include "content/MainSceneBuilder.h"
#include "content/SplashScene.h"
#include "engine/SceneManager.h"

namespace content {

void RegisterAll() {
    AssetWarmup::Start();
    engine::SceneManager::Register(SplashScene::kName, SplashScene::Build);
    engine::SceneManager::Register(MainSceneBuilder::kName, MainSceneBuilder::Build);
    RegisterBoardAndShapeTemplates();
    RegisterBoardTemplate();
    BreakEffectTemplate::Get();
    GamePlayTemplate::Get();
}

}  // namespace content
