// The clear preview shown while a shape hovers where it fits.
#include <set>

#include "tests/game/fixtures/rules_fixture.h"

namespace rules_test {
namespace {

using CellSet = std::set<std::pair<int, int>>;

CellSet Marked(PlayScreen& s) {
    CellSet marked;
    for (const auto& cell : s.play()->blockGrid)
        if (cell->blockImage->sprite() == MarkSprite()) marked.insert({cell->rowID, cell->columnID});
    return marked;
}
CellSet Row(int row) {
    CellSet cells;
    for (int c = 0; c < 9; ++c) cells.insert({row, c});
    return cells;
}
CellSet Column(int column) {
    CellSet cells;
    for (int r = 0; r < 9; ++r) cells.insert({r, column});
    return cells;
}
CellSet Union(CellSet a, const CellSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(RulesPreview, MarksTheRowTheDropWouldComplete) {
    PlayScreen s;
    s.SetShapes({kLine3, kSingle, kSingle});
    s.FillRow(4, {2, 3, 4}, 1);
    s.Fill({{0, 0}}, 1);  // the shape's colour elsewhere
    s.Fill({{4, 0}}, 3);  // makes the row mixed: no colour match
    s.PickUp(0);
    s.DragOver(4, 2);
    EXPECT_EQ(Marked(s), Row(4));
    EXPECT_EQ(s.play()->breakMarkBlocks.size(), 9u);
    for (int c = 0; c < 9; ++c) {
        const bool covered = c >= 2 && c <= 4;
        EXPECT_FLOAT_EQ(s.Cell(4, c)->blockImage->color().a, covered ? 0.6f : 1.0f) << c;
    }
}

TEST(RulesPreview, MarksACrossingRowAndColumnOnceEach) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    s.FillRow(4, {4}, 0);
    s.FillColumn(4, {4}, 0);
    s.PickUp(0);
    s.DragOver(4, 4);
    // Row and column are both all type 0, like the single: matched once, adding nothing more.
    EXPECT_EQ(Marked(s), Union(Row(4), Column(4)));
    EXPECT_EQ(s.play()->breakMarkBlocks.size(), 17u);
}

TEST(RulesPreview, MarksTheAreaTheDropWouldComplete) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    CellSet area;
    for (int r = 6; r < 9; ++r)
        for (int c = 3; c < 6; ++c) area.insert({r, c});
    for (auto [r, c] : area)
        if (!(r == 7 && c == 4)) s.Fill({{r, c}}, 2);
    s.PickUp(0);
    s.DragOver(7, 4);
    EXPECT_EQ(Marked(s), area);
}

TEST(RulesPreview, OneColourRowAlsoMarksThatColourEverywhereUntilTheDrop) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});  // colour type 0
    s.FillRow(4, {0}, 0);
    s.Fill({{0, 0}, {8, 8}}, 0);
    s.Fill({{1, 1}}, 1);
    s.PickUp(0);
    s.DragOver(4, 0);
    EXPECT_EQ(Marked(s), Union(Row(4), {{0, 0}, {8, 8}}));

    s.Release();  // only the row clears; the matched cells lose their mark with the drop
    for (int c = 0; c < 9; ++c) EXPECT_FALSE(s.Cell(4, c)->isFilled);
    EXPECT_TRUE(s.Cell(0, 0)->isFilled);
    EXPECT_TRUE(Marked(s).empty());
    EXPECT_TRUE(s.play()->breakMarkBlocks.empty());
    for (auto [r, c] : {std::pair{0, 0}, std::pair{8, 8}, std::pair{1, 1}})
        EXPECT_EQ(s.Cell(r, c)->blockImage->sprite(), BlockSprite()) << r << "," << c;

    s.game().StepFrames(1);  // refill
    s.PickUp(0);
    s.DragOver(6, 6);
    EXPECT_TRUE(Marked(s).empty());
    EXPECT_EQ(s.Cell(0, 0)->blockImage->sprite(), BlockSprite());
}

// Every way a hover ends takes its marks along: a drop that clears, a release where the shape
// does not fit, and a drag off the board before the release.
TEST(RulesPreview, NoMarkOutlivesTheHover) {
    enum class End { DropThatClears, ReleaseOnAMisfit, ReleaseOffTheBoard };
    for (End end : {End::DropThatClears, End::ReleaseOnAMisfit, End::ReleaseOffTheBoard}) {
        PlayScreen s;
        s.SetShapes({kSingle, kSingle, kSingle});
        s.FillRow(4, {0}, 0);
        s.Fill({{0, 0}, {8, 8}}, 0);  // same colour: marked by the one-colour row
        s.Fill({{2, 2}}, 1);
        s.PickUp(0);
        s.DragOver(4, 0);
        ASSERT_EQ(Marked(s), Union(Row(4), {{0, 0}, {8, 8}}));
        if (end == End::ReleaseOnAMisfit) s.DragOver(2, 2);
        if (end == End::ReleaseOffTheBoard) s.DragFirstBlockTo({0, 600});
        s.Release();
        EXPECT_TRUE(Marked(s).empty()) << static_cast<int>(end);
        EXPECT_TRUE(s.play()->breakMarkBlocks.empty()) << static_cast<int>(end);
        for (auto [r, c] : {std::pair{0, 0}, std::pair{8, 8}, std::pair{2, 2}})
            EXPECT_EQ(s.Cell(r, c)->blockImage->sprite(), BlockSprite()) << static_cast<int>(end) << ": " << r << "," << c;
    }
}

TEST(RulesPreview, AMisfitOrLeavingTheBoardRemovesTheMarks) {
    PlayScreen s;
    s.SetShapes({kLine3, kSingle, kSingle});
    s.FillRow(4, {2, 3, 4}, 1);
    s.Fill({{7, 7}}, 1);
    s.PickUp(0);
    s.DragOver(4, 2);
    ASSERT_FALSE(Marked(s).empty());

    s.DragOver(7, 6);  // would cover the filled (7, 7)
    EXPECT_TRUE(Marked(s).empty());
    EXPECT_TRUE(s.play()->breakMarkBlocks.empty());
    for (int c = 0; c < 9; ++c) {
        if (c < 2 || c > 4) {
            EXPECT_EQ(s.Cell(4, c)->blockImage->sprite(), BlockSprite()) << c;
        }
    }

    s.DragOver(4, 2);
    ASSERT_FALSE(Marked(s).empty());
    s.DragFirstBlockTo({0, 600});
    EXPECT_TRUE(Marked(s).empty());
    EXPECT_TRUE(s.play()->highlightingBlocks.empty());
}

TEST(RulesPreview, AHoverThatCompletesNothingMarksNothing) {
    PlayScreen s;
    s.SetShapes({kSquare2, kSingle, kSingle});
    s.FillRow(0, {4, 5});
    s.PickUp(0);
    s.DragOver(3, 3);
    EXPECT_EQ(s.play()->highlightingBlocks.size(), 4u);
    EXPECT_TRUE(Marked(s).empty());
}

}  // namespace
}  // namespace rules_test
