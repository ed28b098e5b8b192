// The same seed and the same drops give the same game on every platform: scripted games whose
// final board and score are written here, so a draw that differs between standard libraries
// (or a rule that changes by accident) fails.
#include <gtest/gtest.h>

#include <cstdint>

#include "play/ModeRules.h"
#include "play/PlayGame.h"

namespace {

using game::GameMode;

struct Outcome {
    uint64_t low, high;  // the filled cells, bits 0-63 and 64-80
    int score, moves;
};

// Every step the first waiting shape that fits goes to its first free place in board order; the
// timed modes spend two seconds before each drop.
Outcome Script(GameMode mode, uint32_t seed, int drops) {
    game::PlayGame play(game::ModeRules::For(mode), seed);
    play.Start();
    for (int d = 0; d < drops && play.state().end == game::PlayEnd::None; ++d) {
        play.Tick(2.0f);
        if (play.state().end != game::PlayEnd::None) break;
        const std::vector<const game::FinderShape*> shapes = play.WaitingShapes();
        bool dropped = false;
        for (size_t i = 0; i < shapes.size() && !dropped; ++i) {
            if (!shapes[i]) continue;
            for (const game::FinderShape::Placement& p : shapes[i]->placements())
                if (play.state().board.PlaceFor(*shapes[i], p.row, p.column)) {
                    play.Drop(static_cast<int>(i), p.row, p.column);
                    dropped = true;
                    break;
                }
        }
        play.Refill();
    }
    const game::BoardMask::Bits filled = play.state().board.filled;
    return {static_cast<uint64_t>(filled), static_cast<uint64_t>(filled >> 64), play.state().score, play.state().moves};
}

TEST(PlayDeterminism, SeedsAndScriptedDropsGiveTheseGames) {
    struct Case {
        GameMode mode;
        uint32_t seed;
        int drops;
        Outcome expected;
    };
    const Case cases[] = {
        {GameMode::CLASSIC, 1, 60, {0x62c5aff7ffc7faffull, 0x223bull, 215, 39}},
        {GameMode::CLASSIC, 2, 60, {0x3bb7ee9f7bffed7full, 0x40ull, 51, 14}},
        {GameMode::CLASSIC, 77, 60, {0xffb8adfefebeffc9ull, 0x7fb7ull, 220, 41}},
        {GameMode::TIMED, 3, 60, {0x1bdf9df4e6fffc60ull, 0x8f6ull, 97, 20}},
        {GameMode::BLAST, 4, 60, {0x1020083f88bf7ffbull, 0x0ull, 61, 14}},
        {GameMode::BLAST, 5, 60, {0x8dcbe8a6fceffde0ull, 0x3ull, 71, 14}},
        {GameMode::ADVANCE, 6, 60, {0x802fffbfbbffecffull, 0x101feull, 136, 29}},
        {GameMode::CHALLENGE, 7, 60, {0x3f35d76fd8036ffeull, 0x40ull, 120, 24}},
    };
    for (const Case& c : cases) {
        const Outcome got = Script(c.mode, c.seed, c.drops);
        EXPECT_EQ(got.low, c.expected.low) << game::GameModeName(c.mode) << " seed " << c.seed;
        EXPECT_EQ(got.high, c.expected.high) << game::GameModeName(c.mode) << " seed " << c.seed;
        EXPECT_EQ(got.score, c.expected.score) << game::GameModeName(c.mode) << " seed " << c.seed;
        EXPECT_EQ(got.moves, c.expected.moves) << game::GameModeName(c.mode) << " seed " << c.seed;
    }
}

}  // namespace
