/*
 * Carries out the commands that work on stored games: statistics of a history, replays, share
 * codes, and saving a run's records. The reading commands load the whole file first, report lines
 * they cannot read on err and carry on with the rest. Results go to out, and the returned number
 * is the program's exit status.
 */
#include "app/sim/SimRecords.h"

#include <fstream>
#include <sstream>

#include "records/GameHistory.h"
#include "records/RecordText.h"
#include "records/Replay.h"
#include "records/ShareCode.h"
#include "records/Statistics.h"

namespace sim {
namespace {

// The order in which the history's statistics are printed.
constexpr game::GameMode kModes[] = {game::GameMode::CLASSIC, game::GameMode::TIMED, game::GameMode::BLAST,
                                     game::GameMode::ADVANCE, game::GameMode::CHALLENGE, game::GameMode::TUTORIAL};

// Binary mode keeps the bytes as they are, so the line loops below have to strip a carriage return
// themselves. On failure text is left untouched.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// One line per record: what the replay reached and whether it is what the record says.
bool ReplayOne(const game::GameRecord& r, const std::string& label, std::ostream& out) {
    // Plays the record again from its own data; the verdict comes from the replay's matches flag,
    // and the figures printed beside it show where the two part.
    const game::ReplayResult result = game::Replay(r);
    out << label << game::GameModeName(r.mode) << " seed " << r.seed << ": score " << result.state.score
        << " after " << result.state.moves << " drops, ended " << game::RecordText::EndName(result.state.end)
        << "; recorded " << r.score << " after " << r.moves << " drops, ended " << game::RecordText::EndName(r.end)
        << ": " << (result.matches ? "matches" : "DIFFERS");
    if (!result.error.empty()) out << " (" << result.error << ")";
    out << "\n";
    return result.matches;
}

}  // namespace

int SimRecords::PrintHistory(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadFile(path, text)) {
        err << "blockpuzzle-sim: cannot read " << path << "\n";
        return 2;
    }
    const game::GameHistory::ReadResult read = game::GameHistory::Read(text);
    if (read.damagedLines > 0)
        err << "blockpuzzle-sim: " << path << ": " << read.damagedLines << " damaged line(s) skipped; "
            << read.firstError << "\n";
    out << "History " << path << ": " << read.history.Count() << " games\n\n";
    for (game::GameMode mode : kModes) {
        const std::vector<game::GameRecord>& games = read.history.Games(mode);
        // The tutorial is shown only if it has games; the other modes are described even with
        // none.
        if (games.empty() && mode == game::GameMode::TUTORIAL) continue;
        out << game::Statistics::Describe(mode, game::Statistics::Of(games)) << "\n";
    }
    // Damage alone is no failure: 2 is returned only when lines were damaged and not one game
    // could be read. An empty history gives 0.
    return read.damagedLines > 0 && read.history.Count() == 0 ? 2 : 0;
}

int SimRecords::Replay(const std::string& codeOrPath, std::ostream& out, std::ostream& err) {
    std::string text;
    // The argument is tried as a file first, so a readable file wins over a share code spelled the
    // same.
    if (!ReadFile(codeOrPath, text)) {
        std::string error;
        const std::optional<game::GameRecord> record = game::ShareCode::Decode(codeOrPath, error);
        if (!record) {
            // Only the first 40 characters are shown, which keeps a long code from flooding the
            // message.
            err << "blockpuzzle-sim: " << codeOrPath.substr(0, 40)
                << " is neither a file nor a share code that decodes: " << error << "\n";
            return 2;
        }
        return ReplayOne(*record, "", out) ? 0 : 1;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0, replayed = 0, matched = 0, unread = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // With position 0 rfind tests the start of the line only. Skipped lines have already been
        // counted, so the numbers in messages are those of the file.
        if (line.empty() || line.rfind("BPH", 0) == 0) continue;
        std::string error;
        const std::optional<game::GameRecord> record = game::RecordText::Read(line, error);
        if (!record) {
            err << "blockpuzzle-sim: " << codeOrPath << " line " << number << ": " << error << "\n";
            ++unread;
            continue;
        }
        ++replayed;
        // The bool adds 1 for a match and 0 otherwise.
        matched += ReplayOne(*record, "line " + std::to_string(number) + ": ", out);
    }
    out << replayed << " replayed, " << matched << " match, " << replayed - matched << " differ, " << unread
        << " did not read\n";
    // Five replayed and five matching gives 0; four matching, or one more line that did not read,
    // gives 1; nothing but unreadable lines gives 2.
    if (unread > 0 && replayed == 0) return 2;
    return matched == replayed && unread == 0 ? 0 : 1;
}

int SimRecords::PrintShareCodes(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadFile(path, text)) {
        err << "blockpuzzle-sim: cannot read " << path << "\n";
        return 2;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0, unread = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("BPH", 0) == 0) continue;
        std::string error;
        if (const std::optional<game::GameRecord> record = game::RecordText::Read(line, error)) {
            out << game::ShareCode::Encode(*record) << "\n";
        } else {
            err << "blockpuzzle-sim: " << path << " line " << number << ": " << error << "\n";
            ++unread;
        }
    }
    // One unreadable line is enough for 2, though the codes of the other lines have been printed
    // by then.
    return unread > 0 ? 2 : 0;
}

int SimRecords::WriteRecords(const std::string& path, const std::vector<SimModeRun>& runs, std::ostream& err) {
    std::ofstream out(path, std::ios::binary);
    for (const SimModeRun& run : runs)
        for (const game::GameRecord& r : run.records) out << game::RecordText::Write(r) << "\n";
    // Flushing first brings out errors of buffered writes. A failed open also leaves the stream in
    // a failed state, so this one test covers both.
    out.flush();
    if (!out) {
        err << "blockpuzzle-sim: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

}  // namespace sim
