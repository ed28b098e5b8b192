#pragma once
// Makes the bombs of BLAST and CHALLENGE hard to miss, beside the rules: a new bomb drops onto
// its cell (its block comes down from larger), a bomb whose counter is at
// BombRules::WARNING_COUNTER or less glows red around its cell, throbbing with its counter, and a
// bomb under the held shape's clear mark still shows, in a defused look, over the mark. Looks
// at the board each frame and changes no data of a cell: a bomb is new when a drop (the move
// count up by one) turned a cell into one; the bombs of a board that was built, resumed or put
// back by an undo are taken as they are, without the drop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"

namespace content {

class BombWatch : public engine::Component {
public:
    static constexpr float DROP_SCALE = 1.8f;  // a new bomb's block starts this large
    static constexpr float DROP_TIME = 0.35f;
    static constexpr float GLOW_MIN_ALPHA = 0.45f;
    static constexpr engine::Color DEFUSED_TINT{0.7f, 1.0f, 0.78f, 0.9f};

    // --- set in the template ---
    engine::Ref<engine::GameObject> glowLayer;  // over the cells, in their space
    engine::Color glowColor;
    engine::Vector2 glowSize;   // the ring's outer size
    float glowWidth = 0;        // its bars' width
    engine::Vector2 cellSize;  // a defused bomb's picture

    // The throb of a warning at game time `t`: 0 to 1, in step with the counter's own pulse.
    static float Throb(double t);
    // The ring around the cell at board index `cell` (four bars, its children), or null while it
    // has none.
    engine::GameObject* GlowOf(int cell) const;
    // The defused look of the bomb at board index `cell` under a clear mark, or null.
    engine::Image* DefusedOf(int cell) const;

    void Update() override;

private:
    engine::GameObject* Glow(int cell);
    engine::Image* Defused(int cell);
    static engine::Image* Shown(const std::vector<engine::Ref<engine::Image>>& pool, int cell);
    engine::Image* Make(std::vector<engine::Ref<engine::Image>>& pool, int cell, const char* name,
                        engine::Vector2 size);

    std::vector<bool> wasBomb_;
    std::vector<engine::Ref<engine::GameObject>> glows_;
    std::vector<engine::Ref<engine::Image>> defused_;
    int movesSeen_ = -1;
};

}  // namespace content
