/*
 * Writes a GameRecord as one line of text and reads it back strictly. The line holds a summary
 * (version, mode, seed, totals, end) and then the actions, each with the ticks passed since the
 * one before. Read splits the line with Tokens, checks the parts in the order WriteSummary gives
 * them, and adds the tick differences up again through ParseAction. The first token that does not
 * fit ends the reading with a message that carries its number.
 */
#include "records/RecordText.h"

#include <array>
#include <utility>

#include "play/PlayConst.h"

namespace game {
namespace {

constexpr std::string_view kMagic = "BPR";
// How much of a bad token a message quotes.
constexpr size_t kQuoted = 16;
// Used for both directions, so a name written here is also one that reads.
constexpr std::array<std::pair<PlayEnd, const char*>, 4> kEnds{{
    {PlayEnd::None, "none"},
    {PlayEnd::NoMoveLeft, "nofit"},
    {PlayEnd::TimeOver, "time"},
    {PlayEnd::BombWentOff, "bomb"},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number of at most `max` at `pos` (digits only, at least one); advances `pos`.
std::optional<long long> Number(std::string_view text, size_t& pos, long long max) {
    const size_t start = pos;
    long long value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        // Tested after each digit, so a long row of digits stops early instead of overflowing.
        // With a max of 999, "1000" is refused at its fourth digit.
        if (value > max) return std::nullopt;
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// The tokens of a line split at single spaces; an empty token (two spaces, a space at an end)
// is an error the caller reports.
class Tokens {
public:
    // Holds only a view, so the line's text must outlive the tokens handed out.
    explicit Tokens(std::string_view line) : line_(line) {}
    bool Next(std::string_view& token) {
        // Greater than, not equal: for "a " the position after "a" is 2, the line's size, and one
        // more, empty token comes out. That is how a space at the end gets noticed.
        if (pos_ > line_.size()) return false;
        const size_t space = line_.find(' ', pos_);
        const size_t end = space == std::string_view::npos ? line_.size() : space;
        token = line_.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++index_;
        return true;
    }
    int index() const { return index_; }

private:
    std::string_view line_;
    size_t pos_ = 0;
    int index_ = 0;
};

// Returns false whatever the message, so a parser can set the error and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// "<name>=<number>" with the number at most `max`.
bool Field(std::string_view token, char name, long long max, int& out, std::string& error) {
    if (token.size() < 3 || token[0] != name || token[1] != '=')
        return Fail(error, std::string("expected ") + name + "=<number>, found \"" +
                               std::string(token.substr(0, kQuoted)) + "\"");
    size_t pos = 2;
    const std::optional<long long> n = Number(token, pos, max);
    // Number stops at the first character that is no digit, so the position shows leftovers:
    // "t=12x" is refused.
    if (!n || pos != token.size())
        return Fail(error, std::string("field ") + name + " needs a whole number from 0 to " + std::to_string(max));
    out = static_cast<int>(*n);
    return true;
}

// `ticks` is the running time, carried from one action to the next. With it at 100, "d034-12+30"
// is a drop from container 0 at row 3, column 4 with shape 12, at tick 130. On failure the caller
// discards the whole record, so a half-filled action does no harm.
bool ParseAction(std::string_view token, int& ticks, RecordAction& action, std::string& error) {
    if (token.empty()) return Fail(error, "an empty action (two spaces in a row, or one at the end)");
    const char letter = token[0];
    size_t pos = 1;
    switch (letter) {
        case 'd': {
            if (token.size() < 4 || !IsDigit(token[1]) || !IsDigit(token[2]) || !IsDigit(token[3]))
                return Fail(error, "a drop needs its container, row and column as three digits");
            action.kind = RecordAction::Kind::Drop;
            action.container = token[1] - '0';
            action.row = token[2] - '0';
            action.column = token[3] - '0';
            if (action.row >= BoardMask::ROWS || action.column >= BoardMask::COLUMNS)
                return Fail(error, "a drop's cell lies off the board");
            pos = 4;
            // The shape is optional; without it the action keeps -1, which a replay does not
            // check.
            if (pos < token.size() && token[pos] == '-') {
                ++pos;
                const std::optional<long long> shape = Number(token, pos, GameRecord::MAX_SHAPE_ID);
                if (!shape)
                    return Fail(
                        error, "a drop's shape needs a whole number up to " + std::to_string(GameRecord::MAX_SHAPE_ID));
                action.shape = static_cast<int>(*shape);
            }
            break;
        }
        case 'f': action.kind = RecordAction::Kind::Refill; break;
        case 'u': action.kind = RecordAction::Kind::Undo; break;
        case 'r': action.kind = RecordAction::Kind::Refresh; break;
        case 's': action.kind = RecordAction::Kind::Rescue; break;
        case 'p': action.kind = RecordAction::Kind::Pause; break;
        default: return Fail(error, std::string("unknown action \"") + std::string(token.substr(0, 8)) + "\"");
    }
    // No "+" means the action happened on the same tick as the one before.
    if (pos < token.size() && token[pos] == '+') {
        ++pos;
        const std::optional<long long> dt = Number(token, pos, GameRecord::MAX_TICKS);
        if (!dt) return Fail(error, "an action's ticks need a whole number after +");
        // Compares against what is left up to the limit. At 99,999,990 ticks a "+11" is refused,
        // because only 99,999,989 would leave room for it.
        if (ticks > GameRecord::MAX_TICKS - *dt)
            return Fail(error, "the actions run past the longest time a record holds");
        ticks += static_cast<int>(*dt);
    }
    // Catches tails such as the 5 in "u5", since only a drop takes digits after its letter.
    if (pos != token.size()) return Fail(error, "unexpected text after an action");
    action.ticks = ticks;
    return true;
}

}  // namespace

const char* RecordText::EndName(PlayEnd end) {
    for (const auto& [value, name] : kEnds)
        if (value == end) return name;
    // A value outside the table is written as "none", so the line still reads.
    return "none";
}

std::optional<PlayEnd> RecordText::ParseEnd(std::string_view name) {
    for (const auto& [value, text] : kEnds)
        if (name == text) return value;
    return std::nullopt;
}

// Read expects these fields in exactly this order; a change here needs the same change there.
std::string RecordText::WriteSummary(const GameRecord& r) {
    std::string out;
    out += kMagic;
    out += std::to_string(GameRecord::VERSION);
    out += ' ';
    out += GameModeName(r.mode);
    out += ' ' + std::to_string(r.seed);
    out += " t=" + std::to_string(r.ticks);
    out += " s=" + std::to_string(r.score);
    out += " m=" + std::to_string(r.moves);
    out += " c=" + std::to_string(r.clears);
    out += " e=";
    out += EndName(r.end);
    return out;
}

// Starts at `first` and carries `ticks` on, so a caller can add to a text it began earlier. The
// actions must be in time order, because the reader takes no minus sign after "+".
void RecordText::AppendActions(std::string& out, const std::vector<RecordAction>& actions, size_t first, int& ticks) {
    for (size_t i = first; i < actions.size(); ++i) {
        const RecordAction& a = actions[i];
        out += ' ';
        out += static_cast<char>(a.kind);
        if (a.kind == RecordAction::Kind::Drop) {
            // One character each, so container, row and column must lie in 0 to 9.
            out += static_cast<char>('0' + a.container);
            out += static_cast<char>('0' + a.row);
            out += static_cast<char>('0' + a.column);
            if (a.shape >= 0) out += '-' + std::to_string(a.shape);
        }
        // Ticks of 30, 30 and 45 from a start of 0 come out as "+30", nothing and "+15".
        if (a.ticks != ticks) out += '+' + std::to_string(a.ticks - ticks);
        ticks = a.ticks;
    }
}

std::string RecordText::Write(const GameRecord& r) {
    std::string out = WriteSummary(r);
    // About ten bytes per action is a guess that saves regrowing; a longer text still fits.
    out.reserve(out.size() + r.actions.size() * 10);
    int ticks = 0;
    AppendActions(out, r.actions, 0, ticks);
    return out;
}

std::optional<GameRecord> RecordText::Read(std::string_view line, std::string& error) {
    error.clear();
    if (line.size() > MAX_LINE_BYTES) {
        error = "record: the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes";
        return std::nullopt;
    }
    Tokens tokens(line);
    std::string_view token;
    GameRecord r;
    // Adds the number of the last token taken, counted from 1. For a missing token that is the one
    // before the gap.
    auto fail = [&](const std::string& what) -> std::optional<GameRecord> {
        error = "record: token " + std::to_string(tokens.index()) + ": " + what;
        return std::nullopt;
    };
    if (!tokens.Next(token) || token.substr(0, kMagic.size()) != kMagic)
        return fail("not a game record (no BPR at its start)");
    {
        size_t pos = kMagic.size();
        const std::optional<long long> version = Number(token, pos, 1'000'000);
        if (!version || pos != token.size()) return fail("the record's version is not a number");
        if (*version != GameRecord::VERSION)
            return fail("version " + std::to_string(*version) + " is not one this game reads (it reads " +
                        std::to_string(GameRecord::VERSION) + ")");
    }
    if (!tokens.Next(token)) return fail("the mode is missing");
    const std::optional<GameMode> mode = ParseGameMode(std::string(token.substr(0, kQuoted)));
    // Only the first 16 characters were looked up, so a longer token is refused even if those
    // spell a mode.
    if (!mode || token.size() > kQuoted) return fail("unknown mode \"" + std::string(token.substr(0, kQuoted)) + "\"");
    r.mode = *mode;
    if (!tokens.Next(token)) return fail("the seed is missing");
    {
        size_t pos = 0;
        const std::optional<long long> seed = Number(token, pos, UINT32_MAX);
        if (!seed || pos != token.size()) return fail("the seed needs a whole number from 0 to 4294967295");
        r.seed = static_cast<uint32_t>(*seed);
    }
    struct Want {
        char name;
        long long max;
        int* out;
    };
    // Each entry points into r, so the loop below fills the record directly, and the order here is
    // the order the line must have.
    const Want fields[] = {{'t', GameRecord::MAX_TICKS, &r.ticks},
                           {'s', PlayConst::MAX_SCORE, &r.score},
                           {'m', PlayConst::MAX_MOVES, &r.moves},
                           {'c', PlayConst::MAX_MOVES, &r.clears}};
    for (const Want& want : fields) {
        if (!tokens.Next(token)) return fail(std::string("the field ") + want.name + " is missing");
        std::string why;
        if (!Field(token, want.name, want.max, *want.out, why)) return fail(why);
    }
    if (!tokens.Next(token) || token.substr(0, 2) != "e=") return fail("the end (e=...) is missing");
    const std::optional<PlayEnd> end = ParseEnd(token.substr(2));
    if (!end) return fail("unknown end \"" + std::string(token.substr(2, kQuoted)) + "\"");
    r.end = *end;

    int ticks = 0;
    while (tokens.Next(token)) {
        // Tested before parsing, so the list never grows past the limit.
        if (static_cast<int>(r.actions.size()) >= GameRecord::MAX_ACTIONS)
            return fail("more than " + std::to_string(GameRecord::MAX_ACTIONS) + " actions");
        RecordAction action;
        std::string why;
        if (!ParseAction(token, ticks, action, why)) return fail(why);
        r.actions.push_back(action);
    }
    // The time may be later than the last action, as the countdown can run on after it, but not
    // earlier. With actions up to tick 130, "t=130" reads and "t=129" does not.
    if (r.ticks < ticks) return fail("the record's time (t=) is before its last action");
    return r;
}

}  // namespace game
