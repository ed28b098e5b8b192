// The daily challenge's deal and book, the shapes' plain names, and the review of a known game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "play/ModeRules.h"
#include "play/ShapeTable.h"
#include "records/DailyBook.h"
#include "records/DailyDeal.h"
#include "records/RecordedGame.h"
#include "records/Review.h"
#include "records/ShapeNames.h"

namespace {

using game::DailyBook;
using game::LocalDate;

// Dereferences the optional without a check, so it is for valid keys such as 20261225. Invalid
// keys are tested through FromKey itself.
LocalDate Day(int key) { return *LocalDate::FromKey(key); }

// Checks three things in turn: fixed seeds for two dates, equal deals for equal dates, and no
// shared seed over a long run of days.
TEST(DailyDeal, ADateGivesTheSameDealEverywhereAndTheNextDayAnother) {
    // Written here so that a platform whose arithmetic differs fails.
    EXPECT_EQ(game::DailyDeal::SeedFor(Day(20261225)), 1105171144u);
    EXPECT_EQ(game::DailyDeal::SeedFor(Day(20240229)), 650626192u);
    EXPECT_EQ(game::DailyDeal::MODE, game::GameMode::CLASSIC);

    // The deal is the seed's: the same shapes in the same order for two players of a date.
    auto deal = [](const LocalDate& date) {
        // The waiting shapes come first and the rest of the bag is appended, so one comparison
        // covers the opening shapes and the order of those still to be dealt.
        game::PlayGame play(game::ModeRules::For(game::DailyDeal::MODE), game::DailyDeal::SeedFor(date));
        play.Start();
        std::vector<int> shapes = play.state().waiting;
        const std::vector<int>& bag = play.state().dealer.bag();
        shapes.insert(shapes.end(), bag.begin(), bag.end());
        return shapes;
    };
    EXPECT_EQ(deal(Day(20261225)), deal(Day(20261225)));
    EXPECT_NE(deal(Day(20261225)), deal(Day(20261226)));

    // A set drops duplicates, so a size of 3 * 365 = 1095 proves that no two of these days share a
    // seed. The run goes from 1 January 2026 to 30 December 2028, as 2028 is a leap year.
    std::set<uint32_t> seeds;
    const int first = Day(20260101).DayNumber();
    for (int d = first; d < first + 3 * 365; ++d) seeds.insert(game::DailyDeal::SeedFor(LocalDate::FromDayNumber(d)));
    EXPECT_EQ(seeds.size(), 3u * 365);
}

TEST(DailyDeal, DatesCountWholeDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        int key, dayNumber;
    };
    // Day numbers count from 1 January 1970 as 0. The pairs 19782 and 19783, and 20818 and 20819,
    // show that the step over a leap day or a year's end is exactly one day.
    const Case cases[] = {{19700101, 0}, {20000229, 11016}, {20240229, 19782}, {20240301, 19783},
                          {20261231, 20818}, {20270101, 20819}};
    for (const Case& c : cases) {
        EXPECT_EQ(Day(c.key).DayNumber(), c.dayNumber) << c.key;
        EXPECT_EQ(LocalDate::FromDayNumber(c.dayNumber).Key(), c.key);
    }
    // In turn: 29 February in a common year, month 13, day 0, 31 April, the day before day number
    // 0, zero and a negative key.
    for (int bad : {20230229, 20261301, 20261200, 20260431, 19691231, 0, -5})
        EXPECT_FALSE(LocalDate::FromKey(bad).has_value()) << bad;
}

// The 21st is left out on purpose: the result of the 20th then stands alone, and the streak ending
// on the 24th counts the 22nd, 23rd and 24th.
TEST(DailyBook, KeepsEachDaysBestTheStreakAndTheLastSevenDays) {
    DailyBook book;
    book.AddResult(Day(20261220), 100);
    book.AddResult(Day(20261222), 50);
    book.AddResult(Day(20261223), 70);
    book.AddResult(Day(20261223), 30);  // a retry: the best stays
    book.AddResult(Day(20261224), 90);
    EXPECT_EQ(book.BestOn(Day(20261223)), 70);
    EXPECT_EQ(book.BestOn(Day(20261221)), -1);
    EXPECT_EQ(book.Streak(Day(20261224)), 3);
    EXPECT_EQ(book.Streak(Day(20261225)), 3);  // today not played yet: the streak holds
    EXPECT_EQ(book.Streak(Day(20261226)), 0);  // a day missed
    // A copy takes the out-of-order result, because the row and text checks below expect the book
    // without it. The late entry is stored under its own date but leaves the streak at 3.
    DailyBook setBack = book;
    setBack.AddResult(Day(20261210), 500);  // a clock set back
    EXPECT_EQ(setBack.Streak(Day(20261224)), 3);
    EXPECT_EQ(setBack.BestOn(Day(20261210)), 500);

    // The row ends at the given day and runs oldest first, so asking for the 25th gives the 19th
    // to the 25th.
    const std::vector<DailyBook::DayResult> row = book.LastDays(Day(20261225));
    ASSERT_EQ(row.size(), static_cast<size_t>(DailyBook::ROW_DAYS));
    EXPECT_EQ(row.front().date.Key(), 20261219);
    EXPECT_EQ(row.back().date.Key(), 20261225);
    const bool played[] = {false, true, false, true, true, true, false};
    // A day without a result has best 0 in the row, where BestOn gives -1, so the played flag is
    // what tells it from a real score of 0.
    const int best[] = {0, 100, 0, 50, 70, 90, 0};
    for (int i = 0; i < DailyBook::ROW_DAYS; ++i) {
        EXPECT_EQ(row[i].played, played[i]) << i;
        EXPECT_EQ(row[i].best, best[i]) << i;
    }

    // The text holds the streak with its last day, then the results newest first. Reading it back
    // and writing it again must give the same text.
    const std::string text = book.Write();
    EXPECT_EQ(text, "1;streak=3@20261224;20261224=90,20261223=70,20261222=50,20261220=100");
    const DailyBook back = DailyBook::Read(text);
    EXPECT_EQ(back.Write(), text);
    EXPECT_EQ(back.Streak(Day(20261224)), 3);

    // Only the last days are kept, and text that does not read is an empty book.
    DailyBook month;
    // Adds ten days more than the book keeps. The streak still counts all of them, so it cannot be
    // derived from the kept results alone. Day 20000 scored 0, so the -1 below shows that it was
    // dropped and not merely low.
    for (int d = 0; d < DailyBook::KEPT_DAYS + 10; ++d) month.AddResult(LocalDate::FromDayNumber(20000 + d), d);
    EXPECT_EQ(month.Streak(LocalDate::FromDayNumber(20000 + DailyBook::KEPT_DAYS + 9)), DailyBook::KEPT_DAYS + 10);
    EXPECT_EQ(month.BestOn(LocalDate::FromDayNumber(20000)), -1);
    EXPECT_EQ(DailyBook::Read(month.Write()).Write(), month.Write());
    // Besides the empty text, these have a different leading number, a streak that is no number,
    // an impossible date, a short date, a negative score and a trailing comma. One bad entry
    // empties the whole book, even when an earlier entry reads well.
    for (const char* bad : {"", "2;streak=0@0;", "1;streak=x@0;", "1;streak=1@20261399;", "1;streak=0@0;2026=5",
                            "1;streak=0@0;20261224=-1", "1;streak=0@0;20261224=5,"})
        EXPECT_EQ(DailyBook::Read(bad).Write(), DailyBook().Write()) << bad;
}

TEST(ShapeNames, EachShapeOfTheCatalogueHasAPlainName) {
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {{100, "the single block"}, {102, "the line of 2"}, {107, "the line of 5"},
                          {109, "the square"},        {110, "the big square"}, {112, "the corner"},
                          {116, "the big corner"},    {119, "the L"},          {124, "the J"},
                          {128, "the T"},             {131, "the S"},          {134, "the Z"},
                          {135, "the plus"},          {999, "the shape"}};
    // The unknown id 999 falls back to "the shape". The loop after this one relies on that: rfind
    // from position 0 matches at the start only, so it fails for a catalogue shape that got the
    // fallback name.
    for (const Case& c : cases) EXPECT_EQ(game::ShapeNames::Of(c.id), c.name) << c.id;
    for (const game::ShapeDef& def : game::ShapeTable::Normal())
        EXPECT_EQ(game::ShapeNames::Of(def).rfind("the shape", 0), std::string::npos) << def.id;
}

// A player who drops the first waiting shape at its first free place, as long as it may.
game::GameRecord FirstFitGame(uint32_t seed) {
    game::RecordedGame g(game::GameMode::CLASSIC, seed);
    g.Start();
    // A refill uses up a turn of its own. The limit of 400 also ends the loop if no drop lands,
    // since such a turn changes nothing.
    for (int turn = 0; turn < 400 && g.state().end == game::PlayEnd::None; ++turn) {
        if (g.state().refillPending) {
            g.Refill();
            continue;
        }
        const auto shapes = g.game().WaitingShapes();
        bool done = false;
        // The break inside leaves just the loop over places. It is the done flag, set by a drop
        // that landed, that stops this loop, so at most one shape is dropped in a turn.
        for (size_t i = 0; i < shapes.size() && !done; ++i)
            if (shapes[i])
                for (const auto& p : shapes[i]->placements())
                    if (g.Drop(static_cast<int>(i), p.row, p.column, &done); done) break;
    }
    return g.record();
}

TEST(Review, AKnownGamesCostliestDropsComeFirstWithTheirSentences) {
    // Seed 42 and the first-fit player fix the whole game, so the numbers and sentences below hold
    // only while the dealing, the rules and the review's values stay as they are.
    game::Review review(FirstFitGame(42));
    EXPECT_DOUBLE_EQ(review.Progress(), 0);
    double before = 0;
    // Step returns true once the analysis has finished. Until then each call must move the
    // progress forward, and it must end at exactly 1.
    while (!review.Step(2)) {
        EXPECT_GT(review.Progress(), before);
        before = review.Progress();
    }
    EXPECT_DOUBLE_EQ(review.Progress(), 1);
    EXPECT_TRUE(review.error().empty()) << review.error();
    ASSERT_EQ(review.drops().size(), 19u);
    for (const game::ReviewDrop& d : review.drops()) {
        EXPECT_GE(d.best.value(), d.played.value()) << d.number;
        EXPECT_DOUBLE_EQ(d.cost, d.best.value() - d.played.value()) << d.number;
    }
    const std::vector<game::ReviewDrop> costly = review.Costliest();
    ASSERT_EQ(costly.size(), 3u);
    EXPECT_EQ(game::Review::Sentence(costly[0]),
              "drop 19: \u221254; the corner at row 8, column 2 would have cleared a column");
    EXPECT_EQ(game::Review::Sentence(costly[1]),
              "drop 18: \u221240; the corner at row 8, column 2 would have cleared a column");
    EXPECT_EQ(game::Review::Sentence(costly[2]),
              "drop 7: \u221229; the line of 2 at row 2, column 8 would have cleared an area");
    // The cost is not the difference in points: drop 19 lost 10 - 3 = 7 points but is listed at
    // 54, so the value compared weighs more than the points.
    EXPECT_EQ(costly[0].played.points, 3);
    EXPECT_EQ(costly[0].best.points, 10);
    EXPECT_EQ(costly[0].best.columns, 1);

    // One drop a step gives the same analysis as the whole game at once.
    game::Review sliced(FirstFitGame(42));
    while (!sliced.Step(1)) {
    }
    ASSERT_EQ(sliced.drops().size(), review.drops().size());
    for (size_t i = 0; i < sliced.drops().size(); ++i) EXPECT_DOUBLE_EQ(sliced.drops()[i].cost, review.drops()[i].cost);
}

TEST(Review, AFindersOwnGameCostsNothingAndABrokenRecordStopsWithItsError) {
    // The finder's best single drop is the one it played: no drop costs anything.
    game::RecordedGame g(game::GameMode::CLASSIC, 9);
    g.Start();
    game::MoveFinder finder;
    // With a lookahead of one the finder plans a single drop, which is the choice the review
    // compares each played drop with.
    finder.SetLookahead(1);
    for (int turn = 0; turn < 60 && g.state().end == game::PlayEnd::None; ++turn) {
        const auto plan = finder.FindBest(g.state().board.filled, g.game().WaitingShapes());
        if (plan.steps.empty()) break;
        g.Drop(plan.steps.front().shape, plan.steps.front().row, plan.steps.front().column);
        g.Refill();
    }
    game::Review own(g.record());
    while (!own.Step(8)) {
    }
    // Every move is listed as a drop, yet Costliest is empty, so drops that cost nothing are left
    // out of it.
    EXPECT_EQ(own.drops().size(), static_cast<size_t>(g.state().moves));
    EXPECT_TRUE(own.Costliest().empty());

    game::GameRecord broken = g.record();
    size_t fourthDrop = 0;
    // Refills are recorded between the drops, so the actions are searched for the fourth one of
    // kind Drop. With fewer than four, the index ends at the size and the assertion below stops
    // the test.
    for (int drops = 0; fourthDrop < broken.actions.size(); ++fourthDrop)
        if (broken.actions[fourthDrop].kind == game::RecordAction::Kind::Drop && ++drops == 4) break;
    ASSERT_LT(fourthDrop, broken.actions.size());
    game::RecordAction& changed = broken.actions[fourthDrop];
    // Picks an id that surely differs from the recorded one: 100 becomes 101 and anything else
    // becomes 100. The replayed deal then no longer matches the record.
    changed.shape = changed.shape == 100 ? 101 : 100;
    game::Review stops(broken);
    while (!stops.Step(8)) {
    }
    EXPECT_FALSE(stops.error().empty());
    EXPECT_EQ(stops.drops().size(), 3u);  // the refused drop is not listed
    // Progress reaches 1 after an error too, so a caller that waits for the end does not hang on a
    // broken record.
    EXPECT_DOUBLE_EQ(stops.Progress(), 1);
}

}  // namespace
