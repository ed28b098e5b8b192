#pragma once
// One game on the rules core: its state, its mode's rules, its own random generator, and the
// operations a player has (drop, the clock's tick, rescue, refresh, undo). Each operation
// returns what happened as events in the order the play screen shows them. The same seed and
// the same operations give the same game on every platform.
//
// Orders the game keeps: a drop's clears defuse their bombs before the others tick down, and a
// bomb the drop places counts from the next drop; a clearing drop scores at once and refills a
// frame later (refillPending, Refill()), one that clears nothing refills first and scores after;
// a clear's seconds are added after its points; undo takes back the seconds a drop's clears
// added, never the time spent since.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "play/FinderShape.h"
#include "play/ModeRules.h"
#include "play/PlayEvent.h"
#include "play/PlayState.h"

namespace game {

class PlayGame {
public:
    // The rescue clears this many middle rows and as many middle columns.
    static constexpr int RESCUE_LINES = 3;
    // The tutorial's pre-filled row holds blocks of this id, alternating colour types 0 and 1.
    static constexpr int TUTORIAL_BLOCK_ID = 100;

    PlayGame(const ModeRules& rules, uint32_t seed);

    // The tutorial's board: the middle row filled but for its middle cell, the only cell that
    // takes a drop (every other cell closed).
    static PlayBoard TutorialBoard();
    // The first deal (and the bag of the deals after it), or the tutorial's board and deal.
    PlayEvents Start();
    // Drops the shape of `container` with its first block over (row, column). Nothing happens
    // (no event, false in `landed`) when the container is empty or the shape cannot land there.
    PlayEvents Drop(int container, int row, int column, bool* landed = nullptr);
    // The refill a clearing drop or a rescue left pending; nothing when none is.
    PlayEvents Refill();
    // The countdown runs `seconds`; TimeOver once when it runs out.
    PlayEvents Tick(float seconds);
    // The rows and the columns of the middle band a rescue clears, first to last.
    static void RescueBand(std::vector<int>& rows, std::vector<int>& columns);
    // Clears the middle band; false (no event) when the game's rescues are used up.
    PlayEvents Rescue(bool* done = nullptr);
    // New shapes in every container, one of them always REFRESH_SHAPE_ID (when the catalogue has it).
    PlayEvents Refresh();
    // Back to before the last drop, once; false when there is nothing to take back.
    bool Undo();
    bool CanUndo() const { return undo_.has_value(); }

    const PlayState& state() const { return state_; }
    // Goes on from `state` (a resumed game); there is nothing to undo until the next drop.
    void Restore(PlayState state);
    const ModeRules& rules() const { return rules_; }
    engine::Random& random() { return random_; }
    // The waiting shapes in container order as the finder takes them (null: an empty container).
    std::vector<const FinderShape*> WaitingShapes() const;
    // The catalogue shape `id` as the finder sees it, or null.
    const FinderShape* ShapeOf(int id) const;

private:
    int DealLevel() const { return rules_.levels ? state_.level : 1; }
    void AddPoints(int points, PlayEvents& events);
    void UpdateBombs(PlayEvents& events);
    void FillContainers(PlayEvents& events);
    void CheckMoves(PlayEvents& events);
    void ClearCells(BoardMask::Bits cells, PlayEvent cleared, PlayEvents& events);

    const ModeRules& rules_;
    const std::vector<FinderShape>* shapes_;
    std::vector<int> indexOf_;  // catalogue index by shape id, -1 none
    engine::Random random_;
    PlayState state_;
    std::optional<PlayState> undo_;
};

}  // namespace game
