/*
 * Makes one pass a frame over the live play screen's board and compares it with what the pass
 * before left in wasBomb_ and movesSeen_, which is how a newly placed bomb is told from one
 * already there. Rings and defused pictures are made on first need, kept in pools indexed like the
 * board grid, and then switched on and off rather than destroyed. A cell shows the ring or the
 * defused look, not both. The two memories are written after the comparison, and that order has to
 * stay.
 */
#include "content/components/BombWatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "board/Block.h"
#include "board/CounterPulse.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"

namespace content {

using namespace engine;

float BombWatch::Throb(double t) {
    const double cycles = t * game::CounterPulse::PULSES_PER_SECOND;
    return static_cast<float>(std::fabs(std::sin(std::numbers::pi * cycles)));
}

Image* BombWatch::Shown(const std::vector<Ref<Image>>& pool, int cell) {
    if (cell < 0 || cell >= static_cast<int>(pool.size())) return nullptr;
    Image* image = pool[cell].get();
    return image && image->gameObject()->activeSelf() ? image : nullptr;
}

GameObject* BombWatch::GlowOf(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(glows_.size())) return nullptr;
    GameObject* ring = glows_[cell].get();
    return ring && ring->activeSelf() ? ring : nullptr;
}
Image* BombWatch::DefusedOf(int cell) const { return Shown(defused_, cell); }

// A slot is filled once and reused from then on. Without a layer it stays empty and null comes
// back, so a later call tries again and callers must check. `cell` must not be negative, as it
// goes unchecked into the index.
Image* BombWatch::Make(std::vector<Ref<Image>>& pool, int cell, const char* name, Vector2 size) {
    if (pool.size() <= static_cast<size_t>(cell)) pool.resize(cell + 1);
    if (Image* made = pool[cell].get()) return made;
    GameObject* layer = glowLayer.get();
    if (!layer) return nullptr;
    GameObject* go = CreateObject(name + std::to_string(cell), layer);
    go->SetSize(size);
    auto* image = go->AddComponent<Image>();
    image->SetRaycastTarget(false);
    pool[cell] = image;
    return image;
}

GameObject* BombWatch::Glow(int cell) {
    if (glows_.size() <= static_cast<size_t>(cell)) glows_.resize(cell + 1);
    if (GameObject* made = glows_[cell].get()) return made;
    GameObject* layer = glowLayer.get();
    if (!layer) return nullptr;
    // Plain bars: the cell and its bomb stay seen through the ring's middle.
    GameObject* ring = CreateObject("BombGlow-" + std::to_string(cell), layer);
    ring->SetSize(glowSize);
    // hx and hy put the bars' middles half a width inside the edge. With a 100 by 100 ring and w =
    // 10 both are 45, so the top bar covers y 40 to 50. The side bars are 80 high and end where
    // the top and bottom ones begin, as overlapping corners would look denser while the bars are
    // translucent.
    const float w = glowWidth, hx = (glowSize.x - w) / 2, hy = (glowSize.y - w) / 2;
    const struct {
        Vector2 size;
        Vector3 at;
    } bars[] = {{{glowSize.x, w}, {0, hy, 0}},
                {{glowSize.x, w}, {0, -hy, 0}},
                {{w, glowSize.y - 2 * w}, {-hx, 0, 0}},
                {{w, glowSize.y - 2 * w}, {hx, 0, 0}}};
    for (const auto& bar : bars) {
        GameObject* go = CreateObject("Bar", ring);
        go->SetSize(bar.size);
        go->SetLocalPosition(bar.at);
        auto* image = go->AddComponent<Image>();
        image->SetColor(glowColor);
        image->SetRaycastTarget(false);
    }
    glows_[cell] = ring;
    return ring;
}

Image* BombWatch::Defused(int cell) { return Make(defused_, cell, "BombDefused-", cellSize); }

void BombWatch::Update() {
    if (!game::BombRules::HasBombs(game::GameController::gameMode)) return;
    const game::GamePlay* play = game::GamePlay::Existing();
    if (!play || play->gameObject() != gameObject()) return;
    const auto& grid = play->blockGrid;
    // Only a drop places a bomb; a board that changed otherwise (built, resumed, undone) is taken
    // as it is.
    const bool dropped = movesSeen_ >= 0 && play->MoveCount == movesSeen_ + 1;
    // A grid of another size makes the memory useless: it is cleared, and this pass records the
    // bombs without dropping them in.
    const bool first = wasBomb_.size() != grid.size();
    if (first) wasBomb_.assign(grid.size(), false);
    const float alpha = GLOW_MIN_ALPHA + (1 - GLOW_MIN_ALPHA) * Throb(Time::time());
    for (size_t i = 0; i < grid.size(); ++i) {
        game::Block* cell = grid[i].get();
        if (!cell) continue;
        // With movesSeen_ at 4, a MoveCount of 5 is a drop, while 4 or 3 is not. The initial -1 is
        // ruled out separately, or a MoveCount of 0 would pass as one more than it.
        if (cell->isBomb && !wasBomb_[i] && dropped && !first)
            if (Image* fill = cell->blockImage.get()) {
                GameObject* go = fill->gameObject();
                go->SetLocalScale({DROP_SCALE, DROP_SCALE, 1});
                Tween::Scale(go, Vector3::one(), DROP_TIME).SetEase(Ease::OutBounce);
            }
        wasBomb_[i] = cell->isBomb;
        // A bomb the held shape would clear shows over its clear mark, defused.
        const bool marked = cell->isBomb && !play->isRescueOnScreen &&
                            std::find(play->breakMarkBlocks.begin(), play->breakMarkBlocks.end(), cell) !=
                                play->breakMarkBlocks.end();
        if (marked) {
            if (Image* look = Defused(static_cast<int>(i))) {
                look->SetSprite(cell->FilledSprite());
                look->SetColor(DEFUSED_TINT);
                look->gameObject()->SetLocalPosition(cell->gameObject()->localPosition());
                look->gameObject()->SetActive(true);
            }
        } else if (Image* look = DefusedOf(static_cast<int>(i))) {
            look->gameObject()->SetActive(false);
        }
        // The greyed board of an ending game warns of nothing more, nor does a defused bomb.
        const bool warning = cell->isBomb && game::BombRules::IsWarning(cell->bombCounter) &&
                             !play->isRescueOnScreen && !marked;
        if (warning) {
            if (GameObject* ring = Glow(static_cast<int>(i))) {
                ring->SetLocalPosition(cell->gameObject()->localPosition());
                ring->SetActive(true);
                for (GameObject* bar : ring->children())
                    if (auto* image = bar->GetComponent<Image>()) image->SetAlpha(alpha);
            }
        } else if (GameObject* ring = GlowOf(static_cast<int>(i))) {
            ring->SetActive(false);
        }
    }
    // Stored on passes without a new bomb too; left behind, the count would no longer differ by
    // exactly one at the next drop.
    movesSeen_ = play->MoveCount;
}

}  // namespace content
