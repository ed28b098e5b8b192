// The balance simulator: its command line, its games (seeded, by the game's rules and dealing),
// and the format of what it writes (the table, the CSV, the SVG histogram).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimGame.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimSummary.h"
#include "app/sim/SvgHistogram.h"
#include "content/scenes/ShapeCatalogue.h"
#include "engine/core/Random.h"
#include "play/Dealer.h"
#include "play/ModeRules.h"
#include "play/MoveFinder.h"
#include "play/ShapeTable.h"
#include "shapes/BlockShapeSpawner.h"
#include "testkit/TestGame.h"

namespace {

using game::GameMode;

// Searches the normal table by id and gives null for an id it does not hold, so a caller checks
// before it reads the shape. The pointer leads into the list the table hands out, so that list has
// to outlive it.
const game::FinderShape* CatalogueShape(int id) {
    for (const game::FinderShape& shape : game::ShapeTable::FinderShapes(game::ShapeTable::Normal()))
        if (shape.id() == id) return &shape;
    return nullptr;
}

TEST(SimOptionsTest, FlagsAndTheirErrors) {
    std::string error;
    const auto o = sim::SimOptions::Parse({"--games", "25", "--mode", "blast", "--seed", "9", "--threads", "2", "--csv",
                                           "a.csv", "--plot", "b.svg", "--lookahead", "3", "--quiet"},
                                          error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->games, 25);
    // Lower-case "blast" has to find BLAST: the case of a mode's name on the command line does not
    // matter here.
    EXPECT_EQ(o->modes, std::vector<GameMode>{GameMode::BLAST});
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->threads, 2);
    EXPECT_EQ(o->csvPath, "a.csv");
    EXPECT_EQ(o->plotPath, "b.svg");
    EXPECT_EQ(o->lookahead, 3);
    EXPECT_TRUE(o->quiet);

    // An empty command line is valid: it parses, and the defaults stand.
    const auto defaults = sim::SimOptions::Parse({}, error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->games, sim::SimOptions::DEFAULT_GAMES);
    EXPECT_EQ(defaults->modes.size(), 5u);  // every mode but the tutorial

    // A command line to refuse, with a piece of the message that must explain why.
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // "0" is a number but too few games, "ten" is no number, and a flag at the end of the line has
    // no value to take. A lookahead of 3 was accepted above, so 4 is the first value past the
    // limit.
    for (const Bad& bad : std::vector<Bad>{{{"--games", "0"}, "--games"},
                                           {{"--games", "ten"}, "--games"},
                                           {{"--games"}, "needs a value"},
                                           {{"--mode", "TUTORIAL"}, "unknown mode"},
                                           {{"--lookahead", "4"}, "--lookahead"},
                                           {{"--seconds-per-move", "-1"}, "--seconds-per-move"},
                                           {{"--fast"}, "unknown option"}}) {
        // Emptied for each case, or a message left by the case before could satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(sim::SimOptions::Parse(bad.args, error).has_value()) << bad.args[0];
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
    }
}

// The simulator deals from the rules core's bag: it must hold what the play screen's spawner's holds.
TEST(SimGameTest, TheDealersBagHoldsWhatTheSpawnersHolds) {
    const game::ModeRules& rules = game::ModeRules::For(GameMode::CLASSIC);
    testkit::TestGame game;
    game.StepSeconds(2.5);  // the first classic game
    game::BlockShapeSpawner* spawner = game::BlockShapeSpawner::Existing();
    ASSERT_NE(spawner, nullptr);
    spawner->createShapeBlockProbabilityList();
    // A copy, so that sorting it below leaves the spawner's own pool in its order.
    std::vector<int> spawners = spawner->shapeBlockProbabilityPool;

    engine::Random random(7);
    game::Dealer dealer(rules.catalogue, rules.poolCount);
    dealer.Rebuild(1, random);
    std::vector<int> dealers = dealer.bag();
    // Two empty bags would compare equal and prove nothing.
    ASSERT_FALSE(dealers.empty());
    // The two bags need not hold their shapes in the same order. Sorted, they are compared by
    // content, and a shape that appears several times must appear as often in both.
    std::sort(spawners.begin(), spawners.end());
    std::sort(dealers.begin(), dealers.end());
    EXPECT_EQ(dealers, spawners);
}

// Each mode's own rule ends its games, and no other mode's does.
TEST(SimGameTest, EachModeEndsItsGamesByItsOwnRules) {
    struct Case {
        GameMode mode;
        sim::SimEnd expected;              // most games end so
        std::vector<sim::SimEnd> never;    // no game ends so
    };
    // An end that is neither expected nor listed as impossible is tolerated: a timed game may also
    // end with no fit. The challenge rules out none.
    const Case cases[] = {
        {GameMode::CLASSIC, sim::SimEnd::NoFit, {sim::SimEnd::Time, sim::SimEnd::Bomb}},
        {GameMode::TIMED, sim::SimEnd::Time, {sim::SimEnd::Bomb}},
        {GameMode::BLAST, sim::SimEnd::Bomb, {sim::SimEnd::Time}},
        {GameMode::ADVANCE, sim::SimEnd::NoFit, {sim::SimEnd::Time, sim::SimEnd::Bomb}},
        {GameMode::CHALLENGE, sim::SimEnd::Bomb, {}},
    };
    game::MoveFinder finder;
    finder.SetLookahead(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        sim::SimGame simGame(c.mode, finder, sim::SimOptions::DEFAULT_SECONDS_PER_MOVE);
        int expected = 0;
        const int games = 12;
        for (int seed = 1; seed <= games; ++seed) {
            // Seeds 1 to 12 make the games repeatable, so the counts below do not vary from run to
            // run. A game cut off at 3000 moves does not count as an expected end, unlike one that
            // its rule ended.
            const sim::SimGameResult r = simGame.Play(static_cast<uint32_t>(seed), 3000);
            expected += r.end == c.expected;
            for (sim::SimEnd never : c.never) EXPECT_NE(r.end, never) << "seed " << seed;
        }
        // With 12 games the bound is 6, so at least 7 must end in the expected way.
        EXPECT_GT(expected, games / 2);
    }
}

TEST(SimGameTest, TheCatalogueIsTheGamesAndASeedRepeatsItsGame) {
    const game::ModeRules& catalogue = game::ModeRules::For(GameMode::CLASSIC);
    ASSERT_EQ(catalogue.catalogue->size(), content::NormalCatalogue()->ShapeBlocks.size());
    EXPECT_EQ(catalogue.containers, 3);
    EXPECT_FALSE(catalogue.keepFilledAlways);
    ASSERT_NE(CatalogueShape(110), nullptr);
    EXPECT_EQ(CatalogueShape(110)->cellCount(), 9);

    game::MoveFinder finder;
    finder.SetLookahead(1);
    // One object plays both games, so the comparison also shows that nothing left over from the
    // first game changes the second.
    sim::SimGame simGame(GameMode::CLASSIC, finder, sim::SimOptions::DEFAULT_SECONDS_PER_MOVE);
    const sim::SimGameResult a = simGame.Play(7, 300);
    const sim::SimGameResult b = simGame.Play(7, 300);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_GT(a.moves, 0);
    EXPECT_LE(a.moves, 300);
    // Every drop scores at least a point; a game ended by no fit names the shapes that waited.
    EXPECT_GE(a.score, a.moves);
    // Either end is accepted, since 300 moves may or may not be enough for this seed to run out of
    // room.
    if (a.end == sim::SimEnd::NoFit) {
        EXPECT_FALSE(a.endingShapes.empty());
    } else {
        EXPECT_EQ(a.end, sim::SimEnd::MoveCap);
    }
    // The smallest cap: the game stops after exactly one move, which shows that the cap is not
    // overrun.
    EXPECT_EQ(simGame.Play(7, 1).moves, 1);
}

// The scores are given out of order, so the median and the 90th percentile come out right only if
// the summary orders them itself.
TEST(SimReportTest, TableCsvAndSummaryFigures) {
    std::vector<sim::SimGameResult> games(4);
    const int scores[] = {10, 40, 20, 30};
    for (int i = 0; i < 4; ++i) {
        games[i].score = scores[i];
        games[i].moves = 10;
        games[i].clears = 2;
        games[i].end = i == 3 ? sim::SimEnd::MoveCap : sim::SimEnd::NoFit;
        // The last game stops at the cap, so it has no shapes that failed to fit. The first names
        // 110 twice to test how repeats are counted.
        if (i < 3) games[i].endingShapes = i == 0 ? std::vector<int>{110, 110, 107} : std::vector<int>{110};
    }
    const sim::SimSummary s = sim::SimSummary::Of(GameMode::CLASSIC, games);
    EXPECT_EQ(s.games, 4);
    EXPECT_DOUBLE_EQ(s.meanScore, 25);
    // In order the scores are 10, 20, 30, 40; an even count takes the mean of the middle two, (20
    // + 30) / 2 = 25.
    EXPECT_DOUBLE_EQ(s.medianScore, 25);
    EXPECT_EQ(s.p90Score, 40);
    EXPECT_DOUBLE_EQ(s.movesPerGame, 10);
    // 8 clears over 40 moves.
    EXPECT_DOUBLE_EQ(s.clearsPerMove, 0.2);
    EXPECT_DOUBLE_EQ(s.endedByNoFit, 0.75);
    EXPECT_DOUBLE_EQ(s.endedByCap, 0.25);
    ASSERT_EQ(s.endingShapes.size(), 2u);
    // The share is of all four games, the capped one included: 110 waited at the end of three, so
    // 3 / 4 = 0.75, and 107 of one, so 0.25. The larger share comes first.
    EXPECT_EQ(s.endingShapes[0], (std::pair<int, double>{110, 0.75}));  // counted once per game
    EXPECT_EQ(s.endingShapes[1], (std::pair<int, double>{107, 0.25}));

    std::ostringstream table;
    sim::SimReport::WriteTable(table, {s});
    const std::string text = table.str();
    // Searching backwards from position 0 can match only at the very start, so the header must
    // open the text.
    EXPECT_EQ(text.rfind("mode ", 0), 0u) << text;
    for (const char* column : {"games", "mean", "median", "p90", "moves/game", "clears/move", "no fit", "time", "bomb"})
        EXPECT_NE(text.find(column), std::string::npos) << column;
    // The spaces are part of the check: they pin the width and alignment of the columns.
    EXPECT_NE(text.find("CLASSIC         4      25.0     25.0      40        10.0        0.200   75.0%"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("CLASSIC    110 75.0%, 107 25.0%"), std::string::npos) << text;

    std::ostringstream csv;
    // The seeds run parallel to the games: game 0 has seed 5 and game 3 has seed 8.
    sim::SimReport::WriteCsv(csv, {{GameMode::CLASSIC, games, {5, 6, 7, 8}}});
    std::istringstream lines(csv.str());
    std::string header, first, last, line;
    std::getline(lines, header);
    std::getline(lines, first);
    while (std::getline(lines, line)) last = line;
    EXPECT_EQ(header, "mode,game,seed,score,moves,clears,end,ending_shapes");
    // The CSV keeps the repeated 110 that the summary counts once.
    EXPECT_EQ(first, "CLASSIC,0,5,10,10,2,nofit,110 110 107");
    // With no ending shapes the last field is empty, but its comma stays, so the row has as many
    // fields as the header.
    EXPECT_EQ(last, "CLASSIC,3,8,30,10,2,cap,");
}

TEST(SimReportTest, TheHistogramIsAWholeSvgWithAPanelPerMode) {
    std::ostringstream svg;
    // The title holds angle brackets, which must be escaped or they would break the markup.
    sim::SvgHistogram::Write(svg, {{"CLASSIC", {0, 5, 5, 100}}, {"BLAST", {50}}}, "Scores <seed 1>");
    const std::string text = svg.str();
    EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    EXPECT_NE(text.find("Scores &lt;seed 1&gt;"), std::string::npos);
    // The tallest bar is 2 because both fives fall into one bin.
    EXPECT_NE(text.find("CLASSIC (4 games, tallest bar 2)"), std::string::npos);
    EXPECT_NE(text.find("BLAST (1 games, tallest bar 1)"), std::string::npos);
    // One bar per non-empty bin of a panel: 0, the two 5s and 100; and 50.
    size_t bars = 0;
    // Counts the rectangles whose first attribute is x; one written with another attribute first
    // is not taken for a bar.
    for (size_t at = text.find("<rect x="); at != std::string::npos; at = text.find("<rect x=", at + 1)) ++bars;
    // Three bars for the first panel and one for the second.
    EXPECT_EQ(bars, 4u);
}

// The two runs differ in nothing but the number of threads.
TEST(SimRunnerTest, ARunRepeatsWhateverTheThreads) {
    sim::SimOptions options;
    options.games = 6;
    options.modes = {GameMode::CLASSIC};
    options.lookahead = 1;
    options.moveCap = 200;
    sim::SimProgress quiet(stderr, false);
    options.threads = 1;
    const auto one = sim::SimRunner::Run(options, quiet);
    options.threads = 3;
    const auto three = sim::SimRunner::Run(options, quiet);
    ASSERT_EQ(one.size(), 1u);
    for (int i = 0; i < options.games; ++i) {
        // Compared by index, so results must stand in the order of the games, whichever thread
        // finishes first.
        EXPECT_EQ(one[0].games[i].score, three[0].games[i].score) << i;
        EXPECT_EQ(one[0].seeds[i], three[0].seeds[i]);
    }
    // Games of one run need seeds of their own, or the run would repeat a single game.
    EXPECT_NE(one[0].seeds[0], one[0].seeds[1]);
}

}  // namespace
