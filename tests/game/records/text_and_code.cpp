// The record's text and its share code: what they write reads back as the same record, and what
// does not read (garbage, cut short, another version, out of bounds) gives a message, never a
// record in part.
#include <gtest/gtest.h>

#include <string>

#include "records/RecordText.h"
#include "records/ShareCode.h"
#include "records/RecordedGame.h"
#include "tests/game/records/RecordPlayerKit.h"

namespace {

using game::GameMode;
using game::GameRecord;
using game::RecordAction;

// Plays a new game for the given number of turns and returns a copy of its record. One seed drives
// both the game and the player, so the same arguments give the same record each time.
GameRecord Played(GameMode mode, uint32_t seed, int turns) {
    game::RecordedGame g(mode, seed);
    g.Start();
    engine::Random random(seed);
    for (int t = 0; t < turns; ++t) recordskit::Turn(g, random);
    return g.record();
}

TEST(RecordText, AKnownRecordHasThisLineAndReadsBack) {
    GameRecord r;
    r.mode = GameMode::TIMED;
    // The largest seed that fits in 32 bits; the next number up is refused among the bad lines
    // below.
    r.seed = 4294967295u;
    r.ticks = 95;
    r.score = 40;
    r.moves = 2;
    r.clears = 1;
    r.end = game::PlayEnd::TimeOver;
    // The fields are kind, ticks, row, column, container and shape. The ticks count from the start
    // of the game and may repeat but not go back.
    r.actions = {{RecordAction::Kind::Drop, 30, 2, 8, 0, 109},
                 {RecordAction::Kind::Refill, 30},
                 {RecordAction::Kind::Pause, 41},
                 {RecordAction::Kind::Drop, 90, 0, 0, 4, -1},
                 {RecordAction::Kind::Undo, 90},
                 {RecordAction::Kind::Refresh, 91},
                 {RecordAction::Kind::Rescue, 95}};
    const std::string line = game::RecordText::Write(r);
    // A drop is written as row, column and container, then the shape: row 2, column 8, container 0
    // and shape 109 give "d280-109". A shape of -1 is left out, as in "d004". Times are written as
    // the distance from the action before, and a distance of 0 is left out: 30, 0, 11, 49, 0, 1
    // and 4 add up to 95, the record's t.
    EXPECT_EQ(line, "BPR1 TIMED 4294967295 t=95 s=40 m=2 c=1 e=time d280-109+30 f p+11 d004+49 u r+1 s+4");
    std::string error;
    const auto back = game::RecordText::Read(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    // Ten ticks make a second, so tick 41 is 4.1 seconds.
    EXPECT_NEAR(back->actions[2].seconds(), 4.1, 1e-6);
}

TEST(RecordText, PlayedRecordsOfEveryModeRoundTrip) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE,
                          GameMode::TUTORIAL})
        for (uint32_t seed : {1u, 99u, 123456u}) {
            const GameRecord r = Played(mode, seed, 200);
            std::string error;
            const auto back = game::RecordText::Read(game::RecordText::Write(r), error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(*back, r) << GameModeName(mode) << " " << seed;
        }
}

TEST(RecordText, BadLinesAreRefusedWithTheirReason) {
    // A sound beginning with t=30, so a case that adds an action can fail only by that action.
    const std::string head = "BPR1 CLASSIC 7 t=30 s=0 m=0 c=0 e=none";
    struct Case {
        std::string line;
        const char* says;
    };
    // Many cases stand just past a limit. Seed 4294967296 is one more than 32 bits hold, "d090"
    // names column 9 where column 8 is the last, and "f+31" acts one tick after the record's end
    // at 30. A doubled or trailing space counts as an empty action, not as padding.
    const Case cases[] = {
        {"", "not a game record"},
        {"hello world", "not a game record"},
        {"BPR2 CLASSIC 7 t=0 s=0 m=0 c=0 e=none", "version 2"},
        {"BPR1 SPEEDY 7 t=0 s=0 m=0 c=0 e=none", "unknown mode"},
        {"BPR1 CLASSIC 4294967296 t=0 s=0 m=0 c=0 e=none", "seed"},
        {"BPR1 CLASSIC -1 t=0 s=0 m=0 c=0 e=none", "seed"},
        {"BPR1 CLASSIC 7 t=0 s=0 m=0", "field c is missing"},
        {"BPR1 CLASSIC 7 t=0 s=1000000000 m=0 c=0 e=none", "field s"},
        {"BPR1 CLASSIC 7 t=0 s=0 m=0 c=0 e=later", "unknown end"},
        {head + " d09", "three digits"},
        {head + " d090", "off the board"},
        {head + " d008-1000", "shape"},
        {head + " d008x", "unexpected text"},
        {head + " q", "unknown action"},
        {head + "  f", "empty action"},
        {head + " f ", "empty action"},
        {head + " f+", "ticks"},
        {head + " f+31", "before its last action"},
        {head + " f+99999999 f+99999999", "longest time"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(game::RecordText::Read(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
    std::string error;
    // The counterpart that must read: column 8 is on the board, and an action at tick 30 exactly
    // is within the time.
    EXPECT_TRUE(game::RecordText::Read(head + " d008+30", error)) << error;
}

TEST(RecordText, TooManyActionsOrTooLongALineIsRefusedWithoutReadingOn) {
    std::string line = "BPR1 CLASSIC 7 t=0 s=0 m=0 c=0 e=none";
    line.reserve(line.size() + (GameRecord::MAX_ACTIONS + 1) * 2);
    // Counts up to and including MAX_ACTIONS, which makes one action too many.
    for (int i = 0; i <= GameRecord::MAX_ACTIONS; ++i) line += " p";
    std::string error;
    EXPECT_FALSE(game::RecordText::Read(line, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    // This text is no record at all, yet the message is about its length: the length is checked
    // before the content.
    EXPECT_FALSE(game::RecordText::Read(std::string(game::RecordText::MAX_LINE_BYTES + 1, 'p'), error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

TEST(ShareCode, RecordsRoundTripWithoutTheirShapesAndStayShort) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE})
        for (uint32_t seed : {0u, 5u, 4000000000u}) {
            // Not const, because its shapes are cleared below once the text has been measured with
            // them.
            GameRecord r = Played(mode, seed, 300);
            const size_t textBytes = game::RecordText::Write(r).size();
            const std::string code = game::ShareCode::Encode(r);
            // Letters, digits, "-" and "_" pass through a link without escaping.
            for (char c : code)
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << code;
            std::string error;
            // Blanks and line ends around a pasted code are ignored; a blank inside it is an
            // error, as a case in the next test shows.
            const auto back = game::ShareCode::Decode("  " + code + "\n", error);
            ASSERT_TRUE(back) << error;
            // Everything up to and including the link mark is skipped, so a whole link decodes
            // like the bare code.
            const auto linked = game::ShareCode::Decode(
                "https://example.org/play/" + std::string(game::ShareCode::LINK_MARK) + code, error);
            ASSERT_TRUE(linked) << error;
            EXPECT_EQ(*linked, *back);
            // The code carries no shapes, so every action comes back with -1; the original has to
            // lose its shapes before the two can be equal.
            for (RecordAction& a : r.actions) a.shape = -1;
            EXPECT_EQ(*back, r);
            // A drop packs into two or three bytes: the code is well under half the text.
            EXPECT_LT(code.size() * 2, textBytes) << code.size();
        }
}

TEST(ShareCode, CodesThatDoNotDecodeSayWhy) {
    const std::string good = game::ShareCode::Encode(Played(GameMode::CLASSIC, 8, 60));
    std::string flipped = good;
    // The replacement always differs from the character it replaces, so the code is sure to be
    // changed.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    GameRecord other;
    other.seed = 1;
    std::string otherVersion = game::ShareCode::Encode(other);
    // "C" stands for 2 in base64, which puts 2 in the upper six bits. The lower two bits come from
    // the second character and stay 01, so version 1 turns into 2 * 4 + 1 = 9.
    otherVersion[0] = 'C';  // the first six bits of the version byte
    struct Case {
        std::string code;
        const char* says;
    };
    // A single character holds six bits, less than a byte, so it is cut short; three hold two
    // whole bytes, which decode but are too few for a record.
    const Case cases[] = {
        {"", "empty"},
        {"   ", "empty"},
        {"#replay=", "empty"},
        {"https://example.org/#replay=a.b", "character"},
        {"a b", "character"},
        {"A", "cut short"},
        {"AAA", "too short"},
        {good.substr(0, good.size() - 3), ""},
        {good.substr(0, good.size() / 2), ""},
        {flipped, "damaged"},
        {good + good, ""},
        {otherVersion, "version"},
        {std::string(game::ShareCode::MAX_CODE_CHARS + 4, 'A'), "longer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(game::ShareCode::Decode(c.code, error)) << c.code.substr(0, 40);
        // The prefix must stand at the very start of the message, whichever check refused the
        // code.
        EXPECT_EQ(error.rfind("share code: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.code.substr(0, 40) << " -> " << error;
    }
}

TEST(ShareCode, RandomBytesNeverDecodeIntoARecordThatBreaksItsBounds) {
    engine::Random random(11);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int i = 0; i < 3000; ++i) {
        // At least two characters, because the first two are overwritten below.
        std::string code(static_cast<size_t>(random.Range(2, 80)), 'A');
        for (char& c : code) c = alphabet[random.Range(0, 64)];
        code[0] = 'A';
        // "A" gives six zero bits and each of Q, R, S and T begins with the bits 01, so the first
        // byte is 1 whichever is drawn. Without this, random codes would mostly stop at the
        // version check and never test the rest.
        code[1] = static_cast<char>("QRST"[random.Range(0, 4)]);  // version byte 1
        std::string error;
        const auto r = game::ShareCode::Decode(code, error);
        // Being refused is a good outcome here; only a code that does decode has bounds to check.
        if (!r) continue;
        EXPECT_LE(static_cast<int>(r->actions.size()), GameRecord::MAX_ACTIONS);
        for (const RecordAction& a : r->actions) {
            EXPECT_LE(a.ticks, r->ticks);
            if (a.kind == RecordAction::Kind::Drop) {
                EXPECT_TRUE(game::BoardMask::OnBoard(a.row, a.column));
            }
        }
    }
}

}  // namespace
