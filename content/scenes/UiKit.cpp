/*
 * Assembles the widgets that screens are made of and the clips that show and hide them. Panel,
 * Label and the two button makers start from Node, then add images, text and a Button, with faces
 * drawn by SpriteFactory. The clip functions hand closures to an Animator, which run later and
 * start tweens. AddPopupClips and AddFrameFadeIn record the alpha of the graphics under the
 * animator's object when they are called, so call them once the content is in place and has its
 * final colours.
 */
#include "content/scenes/UiKit.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/scenes/Layout.h"
#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content {
namespace {
using namespace engine;

constexpr float kIconShare = 0.62f;    // icon side as a share of the button's smaller side
constexpr float kCaptionGap = 12.0f;
constexpr float kPanelBorderWidth = 3.0f;
constexpr const char* kIconName = "Icon";
constexpr const char* kCaptionName = "Caption";

// A graphic and the alpha it has at rest. The Ref is checked before use, because the graphic may
// be gone by the time a clip plays.
struct GraphicAlpha {
    Ref<Graphic> graphic;
    float alpha;
};
using AlphaList = std::shared_ptr<std::vector<GraphicAlpha>>;

// Graphics added after this call are not in the list and so take no part in the fades. The list is
// shared, which lets several clips use one snapshot.
AlphaList SnapshotAlphas(GameObject& root) {
    std::vector<Graphic*> graphics;
    root.GetComponentsInChildren<Graphic>(graphics, true);
    auto list = std::make_shared<std::vector<GraphicAlpha>>();
    for (Graphic* g : graphics) list->push_back({g, g->alpha()});
    return list;
}

// Fading in runs from 0 to the recorded alpha, so a graphic recorded at 0.4 returns to 0.4 and not
// to 1. Fading out starts from whatever alpha the graphic has now.
void FadeAll(const AlphaList& list, bool in, float duration) {
    for (const GraphicAlpha& entry : *list) {
        Graphic* g = entry.graphic.get();
        if (!g) continue;
        // Ends a fade still in progress, which would otherwise compete with the new one over the
        // same alpha.
        Tween::KillAll(g);
        if (in) g->SetAlpha(0);
        Tween::Alpha(g, in ? entry.alpha : 0.0f, duration);
    }
}
}  // namespace

GameObject* UiKit::Node(GameObject* parent, const std::string& name, Vector2 size, Vector3 position, Vector2 anchor) {
    GameObject* go = CreateObject(name, parent);
    go->SetSize(size);
    go->SetLocalPosition(position);
    go->SetAnchor(anchor);
    return go;
}

GameObject* UiKit::Stretch(GameObject* parent, const std::string& name) {
    GameObject* go = CreateObject(name, parent);
    go->SetStretch(true);
    go->SetSize({0, 0});
    return go;
}

Image* UiKit::AddImage(GameObject* go, SpritePtr sprite, Color color, bool receivesTouches) {
    auto* image = go->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(receivesTouches);
    return image;
}

// The face receives touches, so a panel is itself a touch target even where it holds no button.
GameObject* UiKit::Panel(GameObject* parent, const std::string& name, Vector2 size, Vector3 position, Color top,
                         Color bottom, float radius, Vector2 anchor) {
    GameObject* go = Node(parent, name, size, position, anchor);
    AddImage(go, PanelFace(size, top, bottom, radius), Color::white(), true);
    return go;
}

// The text takes no touches, which leaves them to the graphic behind it; TextButton relies on this
// for its caption.
Text* UiKit::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                   Vector3 position, Vector2 size, bool bold, TextAlign align) {
    GameObject* go = Node(parent, name, size, position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

// Only the face receives touches, not the icon on it. An empty onClick adds no listener, and the
// caller can still add one to the returned button.
Button* UiKit::IconButton(GameObject* parent, const std::string& name, Icon icon, Vector2 size, Vector3 position,
                          Color face, Color lip, std::function<void()> onClick, Vector2 anchor) {
    GameObject* go = Node(parent, name, size, position, anchor);
    AddImage(go, IconButtonFace(size, face, lip), Color::white(), true);
    // The smaller side decides, so the icon fits a button that is not square: 120 x 100 gives 100
    // * 0.62 = 62.
    const float side = std::min(size.x, size.y) * kIconShare;
    GameObject* iconGo = Node(go, kIconName, {side, side}, {0, 3, 0});
    AddImage(iconGo, Icons::Get(icon), palette::kText, false);
    auto* button = go->AddComponent<Button>();
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

Button* UiKit::TextButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 size,
                          Vector3 position, Color face, Color lip, std::function<void()> onClick) {
    GameObject* go = Node(parent, name, size, position);
    AddImage(go, TextButtonFace(size, face, lip), Color::white(), true);
    // The caption box is narrower than the button by kCaptionGap in total, 6 on each side: a 300
    // wide button leaves 288.
    Label(go, kCaptionName, caption, layout::kButtonFontSize, palette::kText, {0, 3, 0}, {size.x - kCaptionGap, size.y},
          true);
    auto* button = go->AddComponent<Button>();
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

SpritePtr UiKit::PanelFace(Vector2 size, Color top, Color bottom, float radius) {
    return SpriteFactory::RoundedRect(size, radius, top, bottom, palette::kPanelBorder, kPanelBorderWidth);
}

// The corner radius grows with the button, 30 for a smaller side of 100, whereas text buttons use
// one fixed radius.
SpritePtr UiKit::IconButtonFace(Vector2 size, Color face, Color lip) {
    return SpriteFactory::ButtonFace(size, std::min(size.x, size.y) * 0.3f, face, lip);
}

SpritePtr UiKit::TextButtonFace(Vector2 size, Color face, Color lip) {
    return SpriteFactory::ButtonFace(size, layout::kButtonRadius, face, lip);
}

// Finds the icon by the child name IconButton gives it. Returns null for a null button or one
// without such a child, as TextButton makes.
Image* UiKit::IconOf(Button* button) {
    GameObject* icon = button ? button->gameObject()->FindChild(kIconName) : nullptr;
    return icon ? icon->GetComponent<Image>() : nullptr;
}

// Both clips share one snapshot, so Open restores the recorded alphas even after Close has taken
// them to 0.
void UiKit::AddPopupClips(Animator* animator) {
    AlphaList alphas = SnapshotAlphas(*animator->gameObject());
    const float time = layout::kPopupAnimTime;
    const float small = layout::kPopupOpenScale;
    animator->AddClip("Open", [alphas, time, small](GameObject& target) {
        // Open sets the small scale first, so it starts there whatever the window's scale was;
        // OutBack then overshoots full size before settling. Close shrinks from the current scale.
        target.SetLocalScale({small, small, 1});
        Tween::Scale(&target, Vector3::one(), time).SetEase(Ease::OutBack);
        FadeAll(alphas, true, time);
    });
    animator->AddClip("Close", [alphas, time, small](GameObject& target) {
        Tween::Scale(&target, {small, small, 1}, time).SetEase(Ease::InQuad);
        FadeAll(alphas, false, time);
    });
}

// The target alpha is passed in and not read from the image, so the image's alpha at the time of
// this call does not matter. The clips do nothing once the image is gone.
void UiKit::AddDimClips(Animator* animator, float alpha) {
    Ref<Image> image(animator->gameObject()->GetComponent<Image>());
    const float time = layout::kPopupAnimTime;
    animator->AddClip("FadeIn", [image, alpha, time](GameObject&) {
        if (Image* img = image.get()) {
            Tween::KillAll(img);
            img->SetAlpha(0);
            Tween::Alpha(img, alpha, time);
        }
    });
    animator->AddClip("FadeOut", [image, time](GameObject&) {
        if (Image* img = image.get()) {
            // No starting alpha is set here, so a FadeOut that interrupts a FadeIn continues from
            // the level reached, without a jump.
            Tween::KillAll(img);
            Tween::Alpha(img, 0, time);
        }
    });
}

// Uses the same clip name as AddDimClips but fades the recorded graphics under the object, each to
// its own alpha, and leaves the scale alone.
void UiKit::AddFrameFadeIn(Animator* animator) {
    AlphaList alphas = SnapshotAlphas(*animator->gameObject());
    const float time = layout::kPopupAnimTime;
    animator->AddClip("FadeIn", [alphas, time](GameObject&) { FadeAll(alphas, true, time); });
}

}  // namespace content
