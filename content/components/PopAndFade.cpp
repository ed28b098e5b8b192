#include "content/components/PopAndFade.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include "shapes/BlockShapeSpawner.h"

namespace content {

using namespace engine;

void PopAndFade::OnEnable() {
    GameObject* go = gameObject();
    auto* image = go->GetComponent<Image>();
    if (!image) return;
    Tween::KillAll(go);
    Tween::KillAll(image);
    if (blockSprite)
        if (SpritePtr sprite = game::BlockShapeSpawner::BlockSprite()) image->SetSprite(sprite);
    image->SetAlpha(startAlpha);
    go->SetLocalScale({fromScale, fromScale, 1});
    Tween::Scale(go, {toScale, toScale, 1}, duration).SetEase(Ease::OutQuad);
    Tween::Alpha(image, 0, duration).SetEase(Ease::InQuad);
}

}  // namespace content
