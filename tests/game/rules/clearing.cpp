// What a drop clears and scores, its effects, and the refill and save that follow.
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/game/fixtures/rules_fixture.h"

namespace rules_test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The tests look only at whether this key exists, which tells when the save was made, not at what
// it holds.
const char* kSaveKey = "GameProgressCLASSIC";

// `except` holds the columns to leave out, the holes that a drop is to fill.
Cells RowCells(int row, std::vector<int> except = {}) {
    Cells cells;
    for (int c = 0; c < 9; ++c)
        if (std::find(except.begin(), except.end(), c) == except.end()) cells.push_back({row, c});
    return cells;
}
Cells ColumnCells(int column, std::vector<int> except = {}) {
    Cells cells;
    for (int r = 0; r < 9; ++r)
        if (std::find(except.begin(), except.end(), r) == except.end()) cells.push_back({r, column});
    return cells;
}
// Areas count left to right, then down: area 5 covers rows 3 to 5 and columns 6 to 8. Here
// `except` holds whole cells, not indices.
Cells AreaCells(int area, Cells except = {}) {
    Cells cells;
    for (int r = 3 * (area / 3); r < 3 * (area / 3) + 3; ++r)
        for (int c = 3 * (area % 3); c < 3 * (area % 3) + 3; ++c)
            if (std::find(except.begin(), except.end(), std::pair{r, c}) == except.end()) cells.push_back({r, c});
    return cells;
}
// A cell shared by several parts is kept once, since the size of the result serves as the expected
// number of cleared cells: row 4 joined with column 4 gives 17 cells, not 18.
Cells Join(std::vector<Cells> parts) {
    Cells all;
    for (auto& p : parts)
        for (auto cell : p)
            if (std::find(all.begin(), all.end(), cell) == all.end()) all.push_back(cell);
    return all;
}

// Equal but for rounding (world units; a cell is about one).
bool SamePlace(Vector3 a, Vector3 b) {
    constexpr float kTolerance = 1e-3f;
    return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance;
}

// Effects that have played out stay in the panel as inactive children, so only the active ones
// belong to the latest clear.
std::vector<GameObject*> ActiveEffects(PlayScreen& s) {
    std::vector<GameObject*> active;
    for (GameObject* fx : s.actionPanel()->children())
        if (fx->activeSelf()) active.push_back(fx);
    return active;
}

struct ClearCase {
    const char* name;
    Cells filled;
    int shape;
    int row, column;
    int points;
    Cells cleared;  // the cells that end empty (besides those never filled)
};

// A drop that completes nothing scores one point per cell; otherwise each completed row, column or
// area scores 10 and the cells add nothing. In the last case three rows, column 0 and area 0 give
// 50: areas 1 and 2 were full before the drop and hold no dropped cell, so they do not score.
TEST(RulesClearing, EachDropScoresAndClearsWhatItCompletes) {
    const std::vector<ClearCase> cases = {
        {"nothing completes", RowCells(8), kLine3, 0, 0, 3, {}},
        {"one row", RowCells(4, {2, 3, 4}), kLine3, 4, 2, 10, RowCells(4)},
        {"a row and a column crossing at the dropped cell",
         Join({RowCells(4, {4}), ColumnCells(4, {4})}), kSingle, 4, 4, 20,
         Join({RowCells(4), ColumnCells(4)})},
        {"an area only", AreaCells(0, {{0, 0}}), kSingle, 0, 0, 10, AreaCells(0)},
        {"several rows, a column and an area at once",
         Join({RowCells(0, {0}), RowCells(1, {0}), RowCells(2, {0}), ColumnCells(0, {0, 1, 2})}),
         kColumn3, 0, 0, 50, Join({RowCells(0), RowCells(1), RowCells(2), ColumnCells(0)})},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScreen s;
        s.SetShapes({c.shape, 0, 0});
        s.Fill(c.filled, 3);
        ForgetSounds(s);
        const int filledBefore = s.FilledCount();
        // Counted before the drop, because afterwards the container is empty or holds a new shape.
        const int shapeCells = static_cast<int>(s.ShapeIn(0)->ShapeBlocks.size());

        s.Drop(0, c.row, c.column);

        EXPECT_EQ(s.score()->Score, c.points);
        for (auto [r, col] : c.cleared) {
            EXPECT_FALSE(s.Cell(r, col)->isFilled) << r << "," << col;
            EXPECT_EQ(s.Cell(r, col)->blockType, -1);
            EXPECT_EQ(s.Cell(r, col)->blockImage->sprite(), nullptr);
        }
        // Catches cells cleared beyond the expected ones, which the loop above cannot see. For the
        // crossing row and column: 16 + 1 - 17 = 0.
        EXPECT_EQ(s.FilledCount(), filledBefore + shapeCells - static_cast<int>(c.cleared.size()));
        EXPECT_TRUE(s.play()->highlightingBlocks.empty());

        const auto effects = ActiveEffects(s);
        EXPECT_EQ(effects.size(), c.cleared.size()) << "one effect per cleared cell";
        // A set, so two effects on one cell count once and the size falls short of the number of
        // cleared cells.
        std::set<std::pair<int, int>> effectCells;
        for (GameObject* fx : effects)
            for (auto [r, col] : c.cleared)
                if (SamePlace(s.Cell(r, col)->blockImage->gameObject()->worldPosition(), fx->worldPosition()))
                    effectCells.insert({r, col});
        EXPECT_EQ(effectCells.size(), c.cleared.size()) << "each at its own cell";

        const bool breakSound = Played(s, &game::AudioManager::breakSound);
        if (c.cleared.empty()) {
            EXPECT_FALSE(breakSound);
            EXPECT_NE(s.ShapeIn(0), nullptr) << "refilled in the frame of the drop";
            // Long enough for a popup to have appeared: after a clear it is up within a frame and
            // 0.3 seconds.
            s.game().StepSeconds(1);
            EXPECT_FALSE(s.score()->scoreActionObj->activeSelf()) << "no popup";
            EXPECT_TRUE(s.game().prefs().HasKey(kSaveKey)) << "saved in the frame of the drop";
        } else {
            EXPECT_TRUE(breakSound);
            EXPECT_EQ(s.ShapeIn(0), nullptr) << "refill waits a frame";
            EXPECT_FALSE(s.game().prefs().HasKey(kSaveKey));
            s.game().StepFrames(1);
            EXPECT_NE(s.ShapeIn(0), nullptr);
            EXPECT_TRUE(s.game().prefs().HasKey(kSaveKey));
            s.game().StepSeconds(0.3);
            EXPECT_TRUE(s.score()->scoreActionObj->activeSelf());
            EXPECT_EQ(s.popupText()->text(), "+" + std::to_string(c.points));
        }
    }
}

// Row 8 is full before the drop, but only lines through a dropped cell are completed, so the
// single scores just its own point.
TEST(RulesClearing, AFullRowWithoutADroppedCellStays) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    s.FillRow(8);
    s.Drop(0, 0, 0);
    for (int c = 0; c < 9; ++c) EXPECT_TRUE(s.Cell(8, c)->isFilled);
    EXPECT_EQ(s.score()->Score, 1);
    EXPECT_TRUE(ActiveEffects(s).empty());
}

TEST(RulesClearing, MixedColourRowClearsLikeAnyOther) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    // Columns 1 to 8 get the types 1, 2, 3, 0, 1, 2, 3, 0.
    for (int c = 1; c < 9; ++c) s.Fill({{6, c}}, c % 4);
    s.Drop(0, 6, 0);
    for (int c = 0; c < 9; ++c) EXPECT_FALSE(s.Cell(6, c)->isFilled);
    EXPECT_EQ(s.score()->Score, 10);
}

TEST(RulesClearing, PlayedOutEffectsAreReusedByTheNextClear) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    s.FillRow(4, {0});
    s.Drop(0, 4, 0);
    EXPECT_EQ(s.actionPanel()->childCount(), 9);
    s.game().StepSeconds(2);
    EXPECT_TRUE(ActiveEffects(s).empty()) << "the effects hid themselves";
    s.FillRow(2, {0});
    s.Drop(0, 2, 0);
    EXPECT_EQ(ActiveEffects(s).size(), 9u);
    // The child count includes inactive effects, so staying at 9 shows that the second clear took
    // the first one's objects.
    EXPECT_EQ(s.actionPanel()->childCount(), 9) << "no new effect objects";
}

}  // namespace
}  // namespace rules_test
