/*
 * Turns the argument list into a SimOptions, one flag at a time from left to right. Two small
 * lambdas fetch a flag's value and check whole numbers; both write the error text themselves, so a
 * branch that gets nothing back only has to return nothing. A flag given twice keeps its last
 * value.
 */
#include "app/sim/SimOptions.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "app/sim/SimGame.h"
#include "frame/Extentions.h"

namespace sim {
namespace {

// One static list, built on the first call and returned by reference, so that begin() and end()
// taken from separate calls belong to the same vector.
const std::vector<game::GameMode>& PlayableModes() {
    static const std::vector<game::GameMode> modes{game::GameMode::CLASSIC, game::GameMode::TIMED,
                                                   game::GameMode::BLAST, game::GameMode::ADVANCE,
                                                   game::GameMode::CHALLENGE};
    return modes;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The defaults are written out in this text, so a change to the constants for games, seconds per
// move, lookahead or the move cap has to be made here too.
std::string SimOptions::Usage() {
    return "usage: blockpuzzle-sim [--games N] [--mode NAME|all] [--seed S] [--threads T]\n"
           "                       [--csv FILE] [--plot FILE.svg] [--seconds-per-move S] [--max-moves N]\n"
           "                       [--lookahead N] [--records FILE] [--quiet]\n"
           "       blockpuzzle-sim --history FILE\n"
           "       blockpuzzle-sim --replay CODE|FILE\n"
           "       blockpuzzle-sim --share FILE\n"
           "Plays N seeded games per mode with the move finder and prints the figures of each mode.\n"
           "  --games N             games per mode (default 1000)\n"
           "  --mode NAME           CLASSIC, TIMED, BLAST, ADVANCE, CHALLENGE or all (default all)\n"
           "  --seed S              first seed; game i of a mode is seeded from S, the mode and i (default 1)\n"
           "  --threads T           worker threads (default: the machine's cores, at most 4)\n"
           "  --csv FILE            one line per game: mode,game,seed,score,moves,clears,end,ending_shapes\n"
           "  --plot FILE.svg       a histogram of the scores of each mode\n"
           "  --seconds-per-move S  what one move costs on the countdown of the timed modes (default 3)\n"
           "  --max-moves N         stop a game after N moves and count it as capped (default 20000)\n"
           "  --lookahead N         drops the finder looks ahead: 1 the best single drop (default), 3 every\n"
           "                        order of all three shapes (strong: classic games rarely end)\n"
           "  --records FILE        every game's record, one per line (docs/RECORDS.md)\n"
           "  --quiet               no progress on the terminal\n"
           "  --history FILE        prints the statistics of each mode of a history file, plays nothing\n"
           "  --replay CODE|FILE    replays a share code, or each record of a file, and prints the score\n"
           "                        it reaches and whether it matches the recorded one\n"
           "  --share FILE          prints the share code of each record of a file, one a line\n";
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1; 16
    // cores give 4. The limit is for the default only: --threads 8 stays 8.
    o.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    o.modes = PlayableModes();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i on to the value, so the loop's own step then lands on the next flag. The value
        // is taken as it stands, even if it begins with dashes. flag was bound before the move and
        // still names the option in the messages.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // Fails in two ways, each with its error already set: no value follows, or the value does
        // not parse or lies below min. With min 1, "0" and "x" are both refused.
        auto whole = [&](int min) -> std::optional<int> {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            const std::optional<int> n = game::Extentions::ParseInt(*v);
            if (!n || *n < min) {
                error = flag + " needs a whole number of at least " + std::to_string(min) + ", not \"" + *v + "\"";
                return std::nullopt;
            }
            return n;
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (flag == "--games") {
            const auto n = whole(1);
            if (!n) return std::nullopt;
            o.games = *n;
        } else if (flag == "--threads") {
            const auto n = whole(1);
            if (!n) return std::nullopt;
            o.threads = *n;
        } else if (flag == "--seed") {
            const auto n = whole(0);
            if (!n) return std::nullopt;
            // The minimum of 0 above keeps negative numbers out, so the cast does not change the
            // value.
            o.seed = static_cast<uint32_t>(*n);
        } else if (flag == "--max-moves") {
            const auto n = whole(1);
            if (!n) return std::nullopt;
            o.moveCap = *n;
        } else if (flag == "--lookahead") {
            const auto n = whole(1);
            if (!n) return std::nullopt;
            if (*n > 3) {
                error = "--lookahead is 1, 2 or 3 drops";
                return std::nullopt;
            }
            o.lookahead = *n;
        } else if (flag == "--mode") {
            const auto v = value();
            if (!v) return std::nullopt;
            // Puts the full list back, which also undoes an earlier --mode naming a single one.
            if (Upper(*v) == "ALL") {
                o.modes = PlayableModes();
                continue;
            }
            const std::optional<game::GameMode> mode = game::ParseGameMode(Upper(*v));
            // A name can parse and still not be open to simulation: TUTORIAL is a GameMode but is
            // not in the list. Hence the second test.
            if (!mode || std::find(PlayableModes().begin(), PlayableModes().end(), *mode) == PlayableModes().end()) {
                error = "unknown mode \"" + *v + "\" (CLASSIC, TIMED, BLAST, ADVANCE, CHALLENGE or all)";
                return std::nullopt;
            }
            o.modes = {*mode};
        } else if (flag == "--csv") {
            const auto v = value();
            if (!v) return std::nullopt;
            o.csvPath = *v;
        } else if (flag == "--plot") {
            const auto v = value();
            if (!v) return std::nullopt;
            o.plotPath = *v;
        } else if (flag == "--records" || flag == "--history" || flag == "--replay" || flag == "--share") {
            const auto v = value();
            // The four flags differ only in the field they fill. The condition above lets no other
            // flag in, so the last arm of the choice can only be --replay.
            if (!v) return std::nullopt;
            (flag == "--records"   ? o.recordsPath
             : flag == "--history" ? o.historyPath
             : flag == "--share"   ? o.sharePath
                                   : o.replay) = *v;
        } else if (flag == "--seconds-per-move") {
            const auto v = value();
            if (!v) return std::nullopt;
            char* end = nullptr;
            const float s = std::strtof(v->c_str(), &end);
            // strtof stops at the first character it cannot use, so "3s" leaves end on the "s" and
            // is refused. An empty value would pass that test and read as 0, so it is checked by
            // itself. Writing !(s >= 0) refuses NaN as well as negative numbers.
            if (v->empty() || *end != '\0' || !(s >= 0)) {
                error = "--seconds-per-move needs a number of seconds, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.secondsPerMove = s;
        } else if (flag == "--quiet") {
            o.quiet = true;
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // 0 can only mean that --max-moves was not given, since the flag itself takes 1 or more.
    if (o.moveCap == 0) o.moveCap = SimGame::DEFAULT_MOVE_CAP;
    return o;
}

}  // namespace sim
