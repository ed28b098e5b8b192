/*
 * Packs a record into bytes and writes them as base64 text, and turns such text back into a
 * record. Encode lays down the version, the heading numbers, the actions and a check sum; Decode
 * undoes this from the outside in, testing the text, the version and the sum before it reads a
 * number through Reader. The two must agree on the alphabet, the kind order and the layout of an
 * action's first byte, so a change to one needs the same change in the other.
 */
#include "records/ShareCode.h"

#include <cstdint>
#include <vector>

#include "play/BoardMask.h"
#include "play/PlayConst.h"
#include "records/RecordText.h"

namespace game {
namespace {

// A character's position is its six-bit value. Decode works the values out from character ranges
// instead of this table, so both must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// An action's first byte holds the kind in its low three bits, a drop's container in the next four
// and the time flag in the top one.
constexpr int kKindBits = 3;
constexpr uint8_t kHasTicks = 0x80;
// Five groups of seven bits make 35, enough for any 32-bit number.
constexpr int kVarintMaxBytes = 5;
constexpr uint32_t kChecksumMask = 0xFFFF;

// The action kinds in the order of their packed number.
constexpr RecordAction::Kind kKinds[] = {RecordAction::Kind::Drop,    RecordAction::Kind::Refill,
                                         RecordAction::Kind::Undo,    RecordAction::Kind::Refresh,
                                         RecordAction::Kind::Rescue,  RecordAction::Kind::Pause};
// The position in kKinds is part of the format: moving an entry would make Decode read existing
// codes as other actions.
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
// A drop whose refill came at the same tick, the usual clearing drop, packs as one action.
constexpr int kDropAndRefill = kKindCount;

// Fletcher-16 over the packed bytes: cheap, and a changed or moved byte shows.
uint32_t Checksum(const std::vector<uint8_t>& bytes, size_t count) {
    // The second sum adds up the first one as it grows, so order counts: bytes 1, 2 give 0x0403,
    // while 2, 1 give 0x0503.
    uint32_t a = 0, b = 0;
    for (size_t i = 0; i < count; ++i) {
        a = (a + bytes[i]) % 255;
        b = (b + a) % 255;
    }
    return (b << 8) | a;
}

// Lowest seven bits first, with the top bit set on each byte that has another after it: 300
// becomes 0xAC, 0x02, and a value under 128 takes one byte.
void PutVarint(std::vector<uint8_t>& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Walks the bytes up to end, which Decode sets at the check sum so that the sum is never read as
// game data. It keeps a reference, so the vector must outlive it.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, size_t end) : bytes_(bytes), end_(end) {}
    bool Byte(uint8_t& b) {
        if (pos_ >= end_) return false;
        b = bytes_[pos_++];
        return true;
    }
    // Fails when the bytes run out, when the value passes max, or when the fifth byte still says
    // that more follow. Use v only after a true return.
    bool Varint(uint32_t& v, uint32_t max) {
        v = 0;
        for (int i = 0; i < kVarintMaxBytes; ++i) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            // Worked out in 64 bits because the fifth group is shifted by 28 and could pass 32
            // bits; the test against max then sees the full value.
            const uint64_t next = v | (static_cast<uint64_t>(b & 0x7F) << (7 * i));
            if (next > max) return false;
            v = static_cast<uint32_t>(next);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool AtEnd() const { return pos_ == end_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t end_;
    size_t pos_ = 0;
};

int KindNumber(RecordAction::Kind kind) {
    for (int i = 0; i < kKindCount; ++i)
        if (kKinds[i] == kind) return i;
    return 0;
}

}  // namespace

// Expects the actions in tick order, since each stores its distance from the one before, and
// containers from 0 to 15, which is what four bits hold.
std::string ShareCode::Encode(const GameRecord& r) {
    std::vector<uint8_t> bytes;
    bytes.reserve(24 + r.actions.size() * 3);
    // A plain byte at the very front, so Decode can tell the version before it relies on the rest
    // of the layout.
    bytes.push_back(static_cast<uint8_t>(VERSION));
    PutVarint(bytes, static_cast<uint32_t>(r.mode));
    PutVarint(bytes, r.seed);
    PutVarint(bytes, static_cast<uint32_t>(r.ticks));
    PutVarint(bytes, static_cast<uint32_t>(r.score));
    PutVarint(bytes, static_cast<uint32_t>(r.moves));
    PutVarint(bytes, static_cast<uint32_t>(r.clears));
    PutVarint(bytes, static_cast<uint32_t>(r.end));
    PutVarint(bytes, static_cast<uint32_t>(r.actions.size()));
    int ticks = 0;
    for (size_t i = 0; i < r.actions.size(); ++i) {
        const RecordAction& a = r.actions[i];
        const int dt = a.ticks - ticks;
        ticks = a.ticks;
        uint8_t head = static_cast<uint8_t>(KindNumber(a.kind));
        if (a.kind == RecordAction::Kind::Drop && i + 1 < r.actions.size() &&
            r.actions[i + 1].kind == RecordAction::Kind::Refill && r.actions[i + 1].ticks == a.ticks) {
            head = static_cast<uint8_t>(kDropAndRefill);
            // Skips the refill just packed. The reference a still names the drop, so the
            // container, cell and time below are the drop's.
            ++i;
        }
        if (a.kind == RecordAction::Kind::Drop) head |= static_cast<uint8_t>(a.container << kKindBits);
        // A drop from container 2, five ticks after the last action, has the first byte 0x90, then
        // its cell, then 5; with its refill the first byte is 0x96. An action at the same tick as
        // the one before stores no time.
        if (dt != 0) head |= kHasTicks;
        bytes.push_back(head);
        if (a.kind == RecordAction::Kind::Drop)
            bytes.push_back(static_cast<uint8_t>(BoardMask::Index(a.row, a.column)));
        if (dt != 0) PutVarint(bytes, static_cast<uint32_t>(dt));
    }
    // Summed before its own two bytes are added, high byte first, as Decode reads them.
    const uint32_t sum = Checksum(bytes, bytes.size());
    bytes.push_back(static_cast<uint8_t>(sum >> 8));
    bytes.push_back(static_cast<uint8_t>(sum & 0xFF));

    std::string code;
    code.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (static_cast<uint32_t>(bytes[i]) << 16) |
                           (i + 1 < bytes.size() ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? static_cast<uint32_t>(bytes[i + 2]) : 0);
        // Three bytes give four characters; a last group of two gives three, and of one gives two.
        // The missing bytes count as zero bits.
        const size_t chars = std::min<size_t>(4, (bytes.size() - i) + 1);
        for (size_t c = 0; c < chars; ++c) code += kAlphabet[(n >> (18 - 6 * c)) & 0x3F];
    }
    return code;
}

// Each check clears the way for the next, and error is set just on failure. White space goes
// before the link mark is looked for, and sizes are tested before bytes are built.
std::optional<GameRecord> ShareCode::Decode(std::string_view code, std::string& error) {
    auto fail = [&](const std::string& why) -> std::optional<GameRecord> {
        error = "share code: " + why;
        return std::nullopt;
    };
    // Links and clipboards add white space at the ends.
    while (!code.empty() &&
           (code.front() == ' ' || code.front() == '\n' || code.front() == '\r' || code.front() == '\t'))
        code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\n' || code.back() == '\r' || code.back() == '\t'))
        code.remove_suffix(1);
    // The last mark counts, so whatever the link holds before it is dropped. Text without a mark
    // is taken as the code itself.
    if (const size_t mark = code.rfind(LINK_MARK); mark != std::string_view::npos)
        code.remove_prefix(mark + LINK_MARK.size());
    if (code.empty()) return fail("it is empty");
    if (code.size() > MAX_CODE_CHARS) return fail("it is longer than any game's code");
    // One character over a group of four carries six bits, too few for a byte, so Encode cannot
    // end that way.
    if (code.size() % 4 == 1) return fail("it is cut short or has a character too many");
    std::vector<uint8_t> bytes;
    bytes.reserve(code.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (char c : code) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        if (v < 0) return fail(std::string("it holds a character no code has ('") + c + "')");
        // Older bits fall off the top unharmed, as just the lowest held bits are still needed. Two
        // characters bring 12 bits: eight go out as a byte and four wait for the next.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>((bits >> held) & 0xFF));
        }
    }
    // Bits still held after the last character are the fill of a short last group and are left
    // unread.
    constexpr size_t kChecksumBytes = 2;
    if (bytes.size() < 1 + kChecksumBytes) return fail("it is too short to be a game");
    if (bytes[0] != VERSION)
        return fail("it was made by a version of the game this one does not read (packing " + std::to_string(bytes[0]) +
                    ")");
    const size_t body = bytes.size() - kChecksumBytes;
    const uint32_t sum = (static_cast<uint32_t>(bytes[body]) << 8) | bytes[body + 1];
    if ((Checksum(bytes, body) & kChecksumMask) != sum)
        return fail("it is damaged (its check sum differs): copy it again");

    Reader in(bytes, body);
    uint8_t version = 0;
    // Already checked above; read here to move past it to the mode.
    in.Byte(version);
    GameRecord r;
    uint32_t mode = 0, seed = 0, ticks = 0, score = 0, moves = 0, clears = 0, end = 0, count = 0;
    // The bound keeps the cast within the enum's span, and the name test refuses a number in that
    // span that has no mode name.
    if (!in.Varint(mode, static_cast<uint32_t>(GameMode::TUTORIAL)) ||
        GameModeName(static_cast<GameMode>(mode))[0] == '\0')
        return fail("its mode is unknown");
    // Read in the order Encode wrote them, each against its own limit, so the casts below take
    // bounded values.
    if (!in.Varint(seed, UINT32_MAX) || !in.Varint(ticks, GameRecord::MAX_TICKS) ||
        !in.Varint(score, PlayConst::MAX_SCORE) || !in.Varint(moves, PlayConst::MAX_MOVES) ||
        !in.Varint(clears, PlayConst::MAX_MOVES) || !in.Varint(end, static_cast<uint32_t>(PlayEnd::BombWentOff)) ||
        !in.Varint(count, GameRecord::MAX_ACTIONS))
        return fail("its heading is damaged");
    r.mode = static_cast<GameMode>(mode);
    r.seed = seed;
    r.ticks = static_cast<int>(ticks);
    r.score = static_cast<int>(score);
    r.moves = static_cast<int>(moves);
    r.clears = static_cast<int>(clears);
    r.end = static_cast<PlayEnd>(end);
    // Every action takes a byte at least: a count beyond the bytes left is damage, found before
    // anything is allocated for it.
    if (count > body) return fail("it holds fewer actions than it says");
    r.actions.reserve(count);
    int at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t head = 0;
        if (!in.Byte(head)) return fail("it ends in the middle of its actions");
        // For 0x96 the low three bits give kind 6, a drop with its refill; without the time flag,
        // 0x16 shifted down by three gives container 2.
        const int kind = head & ((1 << kKindBits) - 1);
        if (kind > kDropAndRefill) return fail("action " + std::to_string(i + 1) + " is of no known kind");
        const bool withRefill = kind == kDropAndRefill;
        // The pair fills two places in the count, so it cannot stand at the last one.
        if (withRefill && i + 1 >= count) return fail("it holds more actions than it says");
        RecordAction a;
        a.kind = withRefill ? RecordAction::Kind::Drop : kKinds[kind];
        const int container = (head & ~kHasTicks) >> kKindBits;
        if (a.kind == RecordAction::Kind::Drop) {
            uint8_t cell = 0;
            if (!in.Byte(cell) || cell >= BoardMask::CELLS)
                return fail("drop " + std::to_string(i + 1) + " lies off the board");
            a.container = container;
            a.row = cell / BoardMask::COLUMNS;
            a.column = cell % BoardMask::COLUMNS;
        } else if (container != 0) {
            // Encode fills the container bits for drops alone, so anything there on another kind
            // is damage.
            return fail("action " + std::to_string(i + 1) + " is damaged");
        }
        if (head & kHasTicks) {
            uint32_t dt = 0;
            // The limit is tested by subtracting dt, so the sum is not formed until it is known to
            // fit.
            if (!in.Varint(dt, GameRecord::MAX_TICKS) || at > GameRecord::MAX_TICKS - static_cast<int>(dt))
                return fail("the time of action " + std::to_string(i + 1) + " is damaged");
            at += static_cast<int>(dt);
        }
        a.ticks = at;
        r.actions.push_back(a);
        if (withRefill) {
            RecordAction refill;
            refill.kind = RecordAction::Kind::Refill;
            refill.ticks = at;
            r.actions.push_back(refill);
            // Together with the loop's own step this counts both actions of the pair.
            ++i;
        }
    }
    // Bytes left between the last action and the check sum mean that the count and the content
    // disagree.
    if (!in.AtEnd()) return fail("it holds more than one game");
    if (r.ticks < at) return fail("its time ends before its last action");
    return r;
}

}  // namespace game
