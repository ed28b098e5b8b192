#include "content/components/PopAndFade.h"

#include <cmath>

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
    // In a few steps, not every frame: a picture that keeps its size for some frames is drawn
    // from a copy at that size, where one that grows every frame is stretched again each time.
    const float from = fromScale, to = toScale;
    const int steps = scaleSteps;
    Ref<GameObject> ref = go;
    Tween::Float(go, 0, 1, duration, [ref, from, to, steps](float t) {
        GameObject* target = ref.get();
        if (!target) return;
        const float stepped = steps > 0 ? std::round(t * static_cast<float>(steps)) / static_cast<float>(steps) : t;
        const float s = from + (to - from) * stepped;
        target->SetLocalScale({s, s, 1});
    }).SetEase(Ease::OutQuad);
    Tween::Alpha(image, 0, duration).SetEase(Ease::InQuad);
}

}  // namespace content
