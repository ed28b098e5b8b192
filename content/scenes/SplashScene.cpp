#include "content/scenes/SplashScene.h"

#include "engine/core/Scene.h"

#include "screens/Head.h"

namespace content {

void SplashScene::Build(engine::Scene& scene) { scene.CreateObject("Head")->AddComponent<game::Head>(); }

}  // namespace content
