#pragma once
// Helpers that build the UI pieces every screen is made of: plain and stretched objects, rounded
// panels, labels, icon and text buttons, and the animator clips of pop-ups and dimming layers.
#include <functional>
#include <string>

#include "content/art/Icons.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content {

class UiKit {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    static engine::GameObject* Node(engine::GameObject* parent, const std::string& name, Vector2 size,
                                    Vector3 position = {}, Vector2 anchor = {0.5f, 0.5f});
    // Covers the parent's rectangle exactly, on every aspect.
    static engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name);
    static engine::Image* AddImage(engine::GameObject* go, engine::SpritePtr sprite, Color color, bool receivesTouches);
    // A rounded panel; it takes touches, so nothing behind it reacts.
    static engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, Vector2 size,
                                     Vector3 position, Color top, Color bottom, float radius,
                                     Vector2 anchor = {0.5f, 0.5f});
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               int fontSize, Color color, Vector3 position, Vector2 size, bool bold = false,
                               engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A raised button with an icon (and an optional caption to the icon's right).
    static engine::Button* IconButton(engine::GameObject* parent, const std::string& name, Icon icon, Vector2 size,
                                      Vector3 position, Color face, Color lip, std::function<void()> onClick,
                                      Vector2 anchor = {0.5f, 0.5f});
    static engine::Button* TextButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                      Vector2 size, Vector3 position, Color face, Color lip,
                                      std::function<void()> onClick);
    // The faces the two buttons above wear, for making them ahead.
    static engine::SpritePtr IconButtonFace(Vector2 size, Color face, Color lip);
    static engine::SpritePtr TextButtonFace(Vector2 size, Color face, Color lip);
    // The face a Panel wears, for making it ahead.
    static engine::SpritePtr PanelFace(Vector2 size, Color top, Color bottom, float radius);
    // The icon image of a button made above.
    static engine::Image* IconOf(engine::Button* button);

    // "Open" / "Close" on a pop-up window: scale 0.8 -> 1 / 1 -> 0.8 while every graphic below it
    // fades in / out. Call after the window's content is built: the clips restore the alphas the
    // graphics have now.
    static void AddPopupClips(engine::Animator* animator);
    // "FadeIn" / "FadeOut" of a dimming layer image up to `alpha`.
    static void AddDimClips(engine::Animator* animator, float alpha);
    // "FadeIn" of a frame: its graphics fade in (no scaling).
    static void AddFrameFadeIn(engine::Animator* animator);

    // A click listener calling a component's handler while the component lives.
    template <class T>
    static std::function<void()> Call(T* component, void (T::*handler)()) {
        engine::Ref<T> ref(component);
        return [ref, handler] {
            if (T* c = ref.get()) (c->*handler)();
        };
    }
};

}  // namespace content
