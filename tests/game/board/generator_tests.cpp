// The board generator: geometry, names, order and areas of the cells, and the restore of a saved
// board.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/world/Physics2D.h"
#include "tests/game/fixtures/board_fixture.h"

namespace {

using namespace g1test;

// The parameter is the blockSpace of the screen, the gap between neighbouring cells. Every check
// is derived from it, so another spacing needs no more than another value in the instantiation
// below.
class BoardGeometry : public ::testing::TestWithParam<int> {};

TEST_P(BoardGeometry, CellsSitOnAGridCentredOnTheBoard) {
    const int space = GetParam();
    ScreenSetup setup;
    // The spacing has to be set before the screen is constructed, because the constructor already
    // steps the frame in which the board is generated.
    setup.blockSpace = space;
    MiniPlayScreen screen(setup);
    const auto& grid = screen.play()->blockGrid;
    ASSERT_EQ(grid.size(), 81u);
    // Distance between the centres of neighbouring cells: the 78 wide cell plus the gap, so 80 for
    // a spacing of 2 and 78 for 0.
    const float pitch = 78.0f + space;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            Block* cell = grid[r * 9 + c].get();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->rowID, r);
            EXPECT_EQ(cell->columnID, c);
            GameObject* go = cell->gameObject();
            EXPECT_EQ(go->parent(), screen.boardContent());
            // The sibling index equals the row-major grid index, so the cells must be created in
            // row order and nothing else may stand before them under the board content.
            EXPECT_EQ(go->GetSiblingIndex(), r * 9 + c);
            // Offsets count from the middle cell (4, 4), which sits at the origin. Columns grow to
            // the right, while rows grow downwards and so lower y. With spacing 2, row 1, column 6
            // lies at (2 * 80, 3 * 80) = (160, 240).
            EXPECT_EQ(go->localPosition(), (Vector3{(c - 4) * pitch, (4 - r) * pitch, 0}));
            EXPECT_EQ(go->localScale(), Vector3::one());
        }
    }
    const float corner = 4 * pitch;
    EXPECT_EQ(grid.front()->gameObject()->localPosition(), (Vector3{-corner, corner, 0}));
    EXPECT_EQ(grid.back()->gameObject()->localPosition(), (Vector3{corner, -corner, 0}));
    // The generator holds its start position as whole numbers. The casts lose nothing, since the
    // pitch is whole for an integer spacing: 4 * 80 gives -320 and 320.
    EXPECT_EQ(screen.board()->startPosx, -static_cast<int>(corner));
    EXPECT_EQ(screen.board()->startPosy, static_cast<int>(corner));
}

INSTANTIATE_TEST_SUITE_P(Spacing, BoardGeometry, ::testing::Values(2, 0),
                         [](const auto& info) { return "Spacing" + std::to_string(info.param); });

// The corners are literal numbers here, which keeps this test independent of the pitch formula
// used above: 4 * 80 = 320 and 4 * 78 = 312.
TEST(BoardGenerator, CornersForTheUsualSpacings) {
    for (auto [space, corner] : std::vector<std::pair<int, float>>{{2, 320}, {0, 312}}) {
        ScreenSetup setup;
        setup.blockSpace = space;
        MiniPlayScreen screen(setup);
        EXPECT_EQ(screen.Cell(0, 0)->gameObject()->localPosition(), (Vector3{-corner, corner, 0}));
        EXPECT_EQ(screen.Cell(8, 8)->gameObject()->localPosition(), (Vector3{corner, -corner, 0}));
    }
}

TEST(BoardGenerator, NamesSizesAndStartState) {
    MiniPlayScreen screen;
    const auto& grid = screen.play()->blockGrid;
    // Index 10 is 1 * 9 + 1, that is row 1, column 1, which still belongs to the top-left area 0.
    Block* tenth = grid[10].get();
    EXPECT_EQ(tenth->gameObject()->name(), "Block-1-1");
    EXPECT_EQ(tenth->areaNumber, 0);
    EXPECT_EQ(screen.Cell(2, 7)->gameObject()->name(), "Block-2-7");
    for (const auto& ref : grid) {
        Block* cell = ref.get();
        EXPECT_EQ(cell->gameObject()->name(),
                  "Block-" + std::to_string(cell->rowID) + "-" + std::to_string(cell->columnID));
        EXPECT_EQ(cell->gameObject()->GetComponent<BoxCollider2D>()->size, (Vector2{78, 78}));
        EXPECT_EQ(cell->gameObject()->size(), (Vector2{78, 78}));
        // The picture of a block is the Image on the cell's first child. The cell's own Image is a
        // separate one and stays fully transparent, so reordering the children of the cell
        // template would break this link.
        EXPECT_EQ(cell->blockImage.get(), cell->gameObject()->GetChild(0)->GetComponent<Image>());
        EXPECT_EQ(cell->gameObject()->GetComponent<Image>()->color(), (Color{1, 1, 1, 0}));
        // An id or colour type of -1 means none. Zero can't serve for that, because 0 is a valid
        // colour type and also the id that an unreadable piece gets on restore.
        EXPECT_EQ(cell->blockType, -1);
        EXPECT_EQ(cell->blockID, -1);
        EXPECT_FALSE(cell->isFilled);
    }
    EXPECT_EQ(screen.board()->blockWidth, 78);
    EXPECT_EQ(screen.board()->blockHeight, 78);
}

TEST(BoardGenerator, AlwaysNineByNineWhateverTheSceneHolds) {
    ScreenSetup setup;
    // The fixture writes this 5 into TotalRows, TotalColumns and AreaSize alike. The generator has
    // to replace all three, which the area of the last cell confirms: 3 * (8 / 3) + 8 / 3 = 8.
    setup.sceneRows = 5;
    MiniPlayScreen screen(setup);
    EXPECT_EQ(screen.board()->TotalRows, 9);
    EXPECT_EQ(screen.board()->TotalColumns, 9);
    EXPECT_EQ(screen.play()->blockGrid.size(), 81u);
    EXPECT_EQ(screen.Cell(8, 8)->areaNumber, 8);
}

TEST(BoardGenerator, AreaNumbers) {
    MiniPlayScreen screen;
    GameBoardGenerator* board = screen.board();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Integer division groups the cells by three, and areas are numbered left to right,
            // then down. Cell (4, 7) gives 3 * 1 + 2 = 5. The lookup and the number stored in the
            // cell must agree.
            const int expected = 3 * (r / 3) + c / 3;
            EXPECT_EQ(board->GetAreaNumber(r, c), expected);
            EXPECT_EQ(screen.Cell(r, c)->areaNumber, expected);
        }
    struct Case { int r, c, area; };
    // The first four cases lie on the board, the others outside it, where the answer is 0. The
    // bare formula would give 9 for (9, 0) and 1 for (-1, 5), so the range check has to come
    // first. Since 0 is also the top-left area, the result alone doesn't tell a caller that a
    // position was off the board.
    for (const Case& k : std::vector<Case>{{4, 4, 4}, {8, 0, 6}, {2, 3, 1}, {0, 8, 2}, {9, 0, 0}, {-1, 5, 0},
                                           {5, 9, 0}, {3, -3, 0}, {100, 100, 0}})
        EXPECT_EQ(board->GetAreaNumber(k.r, k.c), k.area) << k.r << "," << k.c;
    EXPECT_EQ(board->GetAreaSprite(0, 0), nullptr);
}

// --- restoring a saved board ---

std::string Row(const std::string& values) { return "<Row>" + values + "</Row>"; }

// Joins the rows into a saved record exactly as they are given. Their number and length aren't
// checked or padded, which lets the lenient test pass short, long and surplus rows. The mode is
// fixed to CLASSIC, so the record belongs under the CLASSIC key.
std::string Record(const std::vector<std::string>& ids, const std::vector<std::string>& types,
                   const std::string& shapes, int score, int moves) {
    std::string xml = "<Board><ModeName>CLASSIC</ModeName><BlockData>";
    for (const auto& r : ids) xml += Row(r);
    xml += "</BlockData><BlockTypeData>";
    for (const auto& r : types) xml += Row(r);
    xml += "</BlockTypeData><ShapeInfo>" + shapes + "</ShapeInfo><Score>" + std::to_string(score) +
           "</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>" +
           std::to_string(moves) + "</MovesCount></Board>";
    return xml;
}

const std::string kEmptyRow = "-1,-1,-1,-1,-1,-1,-1,-1,-1";

TEST(BoardRestore, FillsCellsScoreAndMovesAndKeepsTheRecord) {
    std::vector<std::string> ids(9, kEmptyRow), types(9, kEmptyRow);
    // Ids and types are parallel lists: the piece at the same row and position describes the same
    // cell. Here cells (0, 0) and (0, 1) get id 4 with colour type 2.
    ids[0] = "4,4,-1,-1,-1,-1,-1,-1,-1";
    types[0] = "2,2,-1,-1,-1,-1,-1,-1,-1";
    ids[1] = "-1,-1,-1,-1,-1,-1,-1,-1,7";
    types[1] = "-1,-1,-1,-1,-1,-1,-1,-1,0";
    ScreenSetup setup;
    setup.prefs = {{"GameProgressCLASSIC", Record(ids, types, "100,101,-1", 140, 6)}};
    MiniPlayScreen screen(setup);

    Block* a = screen.Cell(0, 0);
    EXPECT_TRUE(a->isFilled);
    EXPECT_EQ(a->blockID, 4);
    EXPECT_EQ(a->blockType, 2);
    // The fixture's sprite list holds blockSprite at every index but 1, so this tells type 2 from
    // the mark at index 1, not from types 0, 3 or 4.
    EXPECT_EQ(a->blockImage->sprite(), screen.blockSprite);
    EXPECT_FLOAT_EQ(a->blockImage->color().a, 1);
    EXPECT_EQ(screen.Cell(0, 1)->blockID, 4);
    Block* b = screen.Cell(1, 8);
    EXPECT_EQ(b->blockID, 7);
    EXPECT_EQ(b->blockType, 0);
    // Two cells from row 0 and one from row 1 make 3. The count shows that no cell beyond those in
    // the record was filled.
    int filled = 0;
    for (const auto& cell : screen.play()->blockGrid) filled += cell->isFilled;
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(screen.Cell(4, 4)->blockID, -1);

    EXPECT_EQ(game::ScoreManager::Existing()->Score, 140);
    EXPECT_EQ(screen.play()->MoveCount, 6);
    EXPECT_TRUE(screen.game().prefs().HasKey("GameProgressCLASSIC")) << "the record stays until replaced";
    ASSERT_NE(screen.board()->previousSessionData, nullptr);  // the copy stays with the screen
    EXPECT_EQ(screen.board()->previousSessionData->shapeInfo, "100,101,-1");
}

TEST(BoardRestore, LenientRowsAndPieces) {
    // A piece that is not a number fills its cell with id 0; rows and pieces beyond the board and
    // negative values change nothing; missing ones leave their cells empty.
    std::vector<std::string> ids = {"x,5", "-1,-7,3,3,3,3,3,3,3,3,3", "", kEmptyRow, kEmptyRow, kEmptyRow,
                                    kEmptyRow, kEmptyRow, kEmptyRow, "9,9,9"};
    // Two type rows face ten id rows, and the second has just three pieces. Cells past them can
    // get an id but no type.
    std::vector<std::string> types = {"1,y", "-1,-1,2"};
    ScreenSetup setup;
    setup.prefs = {{"GameProgressCLASSIC", Record(ids, types, "-1,-1,-1", 0, 0)}};
    MiniPlayScreen screen(setup);

    EXPECT_EQ(screen.Cell(0, 0)->blockID, 0);
    EXPECT_EQ(screen.Cell(0, 0)->blockType, 1);
    EXPECT_EQ(screen.Cell(0, 1)->blockID, 5);
    EXPECT_EQ(screen.Cell(0, 1)->blockType, 0);  // "y" reads as colour type 0
    EXPECT_TRUE(screen.Cell(0, 1)->isFilled);
    // Both -1 and -7 leave a cell empty, so any negative id has to count as none, not just -1.
    EXPECT_FALSE(screen.Cell(1, 0)->isFilled);
    EXPECT_FALSE(screen.Cell(1, 1)->isFilled);
    // Filled through the id rows but never shown: no type row covers them.
    EXPECT_TRUE(screen.Cell(1, 3)->isFilled);
    EXPECT_EQ(screen.Cell(1, 3)->blockType, -1);
    EXPECT_EQ(screen.Cell(1, 2)->blockType, 2);
    EXPECT_EQ(screen.Cell(1, 2)->blockImage->sprite(), screen.blockSprite);
    // An empty row is one piece that is not a number: its first cell takes id 0.
    EXPECT_TRUE(screen.Cell(2, 0)->isFilled);
    EXPECT_EQ(screen.Cell(2, 0)->blockID, 0);
    EXPECT_FALSE(screen.Cell(2, 1)->isFilled);
    // The second id row has eleven pieces and there is a tenth row of 9s. Neither may add cells to
    // the grid.
    EXPECT_EQ(screen.play()->blockGrid.size(), 81u);
}

TEST(BoardRestore, AResumedBoardWithoutRoomEndsTheGameAtOnce) {
    // Every cell filled but the last one; the waiting 2 x 2 square fits nowhere.
    std::vector<std::string> ids(9, "1,1,1,1,1,1,1,1,1"), types(9, "0,0,0,0,0,0,0,0,0");
    // Cell (8, 8) is cleared in both lists, which leaves 80 of the 81 cells filled and a single
    // free one.
    ids[8] = "1,1,1,1,1,1,1,1,-1";
    types[8] = "0,0,0,0,0,0,0,0,-1";
    ScreenSetup setup;
    setup.prefs = {{"GameProgressCLASSIC", Record(ids, types, "109,-1,-1", 300, 20)}};
    MiniPlayScreen screen(setup);
    EXPECT_EQ(screen.IdIn(0), 109);
    EXPECT_EQ(screen.IdIn(1), -1);
    // The test steps no frame itself: the restore, the placement check and the end of the game all
    // have to happen within the one frame that the constructor steps.
    EXPECT_FALSE(screen.ShapeIn(0)->canPlace);
    EXPECT_TRUE(screen.play()->isRescueOnScreen);
}

TEST(BoardRestore, WithoutARecordTheBoardIsEmptyAndTheKeyIsDeletedAnyway) {
    ScreenSetup setup;
    setup.prefs = {{"GameProgressCLASSIC", std::string("not a record")}, {"GameProgressTIMED", std::string("kept")}};
    MiniPlayScreen screen(setup);
    EXPECT_EQ(screen.board()->previousSessionData, nullptr);
    for (const auto& cell : screen.play()->blockGrid) EXPECT_FALSE(cell->isFilled);
    EXPECT_EQ(game::ScoreManager::Existing()->Score, 0);
    EXPECT_EQ(screen.play()->MoveCount, 0);
    // A record that can't be read is removed, unlike a readable one, which stays. The TIMED key
    // shows that the deletion is limited to the current mode.
    EXPECT_FALSE(screen.game().prefs().HasKey("GameProgressCLASSIC"));
    EXPECT_TRUE(screen.game().prefs().HasKey("GameProgressTIMED"));
}

}  // namespace
