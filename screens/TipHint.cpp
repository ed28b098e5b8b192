/*
 * Asks the move finder for a plan over the current board and the waiting shapes, and shows only
 * its first step. Show gathers the landing cells and tints one container image, Update redraws the
 * pulse as time passes, and Hide puts the looks back. Timeout, a pointer press, OnDisable and a
 * repeated Show all end in Hide, so the saved colour and the cell list are undone in one place.
 */
#include "screens/TipHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

#include <cmath>

#include "board/Block.h"
#include "rules/GamePlay.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {
namespace {
constexpr float kTwoPi = 6.28318531f;
}  // namespace

bool TipHint::Show() {
    Hide();
    GamePlay* gamePlay = GamePlay::Existing();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!gamePlay || !spawner) return false;

    // The pointers in waiting refer into shapes, so shapes must stay alive and unchanged until
    // FindBest returns. Empty containers keep their place as shapes without cells, which lets
    // step.shape serve as a container index.
    const std::vector<FinderShape> shapes = spawner->WaitingCells();
    std::vector<const FinderShape*> waiting;
    for (const FinderShape& shape : shapes) waiting.push_back(&shape);
    if (!finder_) {
        finder_ = std::make_unique<MoveFinder>();
        finder_->SetLeafBudget(SEARCH_LEAF_BUDGET);
    }
    const PlayBoard board = gamePlay->Board();
    finder_->SetBombs(board.Bombs());
    const MoveFinder::Plan plan = finder_->FindBest(board.filled, waiting);
    // Nothing fits: the end of the game is already on its way.
    if (plan.steps.empty()) return false;

    const MoveFinder::Step& step = plan.steps.front();
    for (int r = 0; r < BoardMask::ROWS; ++r)
        for (int c = 0; c < BoardMask::COLUMNS; ++c)
            if (BoardMask::Has(step.cells, r, c))
                if (Block* cell = gamePlay->GetBlockAt(r, c)) cells_.emplace_back(cell);
    container_ = step.shape;
    if (container_ < static_cast<int>(containerHighlights.size()))
        if (Image* image = containerHighlights[container_].get()) {
            // Hide has already put back an earlier tint, so this saves the image's own colour and
            // not the highlight.
            containerColour_ = image->color();
            image->SetColor(highlightColor);
        }
    showing_ = true;
    elapsed_ = 0;
    Pulse();
    return true;
}

void TipHint::Hide() {
    if (!showing_) return;
    showing_ = false;
    for (const Ref<Block>& ref : cells_) {
        Block* cell = ref.get();
        // A cell a drop or a drag preview has taken meanwhile keeps its look.
        if (cell && !cell->isFilled && cell->blockType == -1) cell->StopHighlighting();
    }
    cells_.clear();
    if (container_ >= 0 && container_ < static_cast<int>(containerHighlights.size()))
        if (Image* image = containerHighlights[container_].get()) image->SetColor(containerColour_);
    container_ = -1;
}

void TipHint::Update() {
    if (!showing_) return;
    elapsed_ += Time::deltaTime();
    if (Input::AnyPointerDown() || elapsed_ >= HINT_TIME - Time::kEpsilon) {
        Hide();
        return;
    }
    Pulse();
}

void TipHint::OnDisable() { Hide(); }

void TipHint::Pulse() {
    // Starts at full strength, fades to the low point and back once per period.
    const float wave = 0.5f + 0.5f * std::cos(kTwoPi * elapsed_ / PULSE_PERIOD);
    // At 0 s the wave is 1 and alpha is PULSE_MAX_ALPHA; at 0.4 s, half a period, the wave is 0
    // and alpha is 0.2.
    const float alpha = PULSE_MIN_ALPHA + (PULSE_MAX_ALPHA - PULSE_MIN_ALPHA) * wave;
    for (const Ref<Block>& ref : cells_)
        if (Block* cell = ref.get(); cell && !cell->isFilled && cell->blockType == -1) cell->ShowHintImage(alpha);
}

}  // namespace game
