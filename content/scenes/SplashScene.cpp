/*
 * Puts one object into the splash scene and gives it either MenuArtSteps or Head, depending on
 * whether the warm-up runs stepwise.
 */
#include "content/scenes/SplashScene.h"

#include "engine/core/Scene.h"

#include "content/components/AssetWarmup.h"
#include "content/components/MenuArtSteps.h"
#include "screens/Head.h"

namespace content {

void SplashScene::Build(engine::Scene& scene) {
    engine::GameObject* head = scene.CreateObject("Head");
    if (AssetWarmup::Stepwise()) head->AddComponent<MenuArtSteps>();
    else head->AddComponent<game::Head>();
}

}  // namespace content
