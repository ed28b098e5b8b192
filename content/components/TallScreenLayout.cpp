/*
 * Lays the screen out again only when the canvas height differs from the last one handled. One
 * amount, grow, drives the bar, its children and the containers alike. Positions come from
 * constants and from heights saved at the first layout, so repeated resizes do not add up.
 */
#include "content/components/TallScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

#include "content/scenes/Layout.h"

namespace content {
namespace L = layout;

void TallScreenLayout::Update() {
    const engine::Canvas* canvas = engine::Canvas::main();
    if (!canvas) return;
    const float height = canvas->canvasSize().y;
    if (height == laidOutHeight_) return;
    laidOutHeight_ = height;
    // Half the extra height goes to the containers, half above the top bar.
    const float extra = std::max(0.0f, height - L::kReference.y);
    // Whole units, so that a window dragged taller makes few pictures.
    const float grow = std::round(extra / 2);
    if (engine::GameObject* bar = topBar.get()) {
        // Must be read before the children are first moved, or the saved heights would already
        // include a shift.
        if (barContent_.empty())
            for (engine::GameObject* child : bar->children()) barContent_.push_back({child, child->localPosition().y});
        const float barHeight = L::kTopBarHeight + grow;
        bar->SetSize({bar->rectSize().x, barHeight});
        bar->SetLocalPosition({0, -barHeight / 2, 0});
        for (const Placed& placed : barContent_)
            if (engine::GameObject* child = placed.object.get()) {
                const engine::Vector3 at = child->localPosition();
                child->SetLocalPosition({at.x, placed.y - grow, at.z});
            }
    }
    if (engine::GameObject* row = containerRow.get()) row->SetLocalPosition({0, L::kContainerY - grow / 2, 0});
    const engine::Vector2 size{L::kContainerWidth, L::kContainerHeight + grow};
    for (const auto& slot : slots)
        if (engine::Image* image = slot.get()) {
            image->gameObject()->SetSize(size);
            // The picture is asked for at the new size; without the function the old one stays.
            if (slotSprite) image->SetSprite(slotSprite(size));
        }
    for (const auto& glow : glows)
        if (engine::Image* image = glow.get()) {
            image->gameObject()->SetSize(size);
            if (glowSprite) image->SetSprite(glowSprite(size));
        }
}

}  // namespace content
