/*
 * Keeps finished games in one list per mode, trims each list as it grows, and turns the whole
 * collection into text and back. Add measures a record as the line Write would give it, so the
 * size limit counts file text, not memory. Read passes the records it can parse through the same
 * Add, so a loaded history obeys the same limits as one built in play.
 */
#include "records/GameHistory.h"

#include <string_view>

#include "records/RecordText.h"

namespace game {
namespace {
const std::string kHeading = "BPH" + std::to_string(GameHistory::VERSION);
}

void GameHistory::Add(GameRecord record) {
    Mode& m = modes_[record.mode];
    // The 1 is the line break Write adds. The text is measured before the move below gives the
    // record away.
    const size_t bytes = RecordText::Write(record).size() + 1;
    m.games.push_back(std::move(record));
    m.bytes.push_back(bytes);
    m.total += bytes;
    size_t drop = 0;
    // Only counts what has to go, so that the erase below happens once. With 201 small games the
    // first pass sees 201 > 200 and drops one, the second sees 200 and stops. The test for more
    // than one game left keeps a newest record that is over MAX_BYTES by itself.
    while (m.games.size() - drop > 1 &&
           (static_cast<int>(m.games.size() - drop) > MAX_GAMES || m.total > MAX_BYTES)) {
        m.total -= m.bytes[drop];
        ++drop;
    }
    if (drop == 0) return;
    // Both lists lose the same entries, since index i must mean the same game in each.
    m.games.erase(m.games.begin(), m.games.begin() + static_cast<long>(drop));
    m.bytes.erase(m.bytes.begin(), m.bytes.begin() + static_cast<long>(drop));
}

const std::vector<GameRecord>& GameHistory::Games(GameMode mode) const {
    // A shared empty list, so that the returned reference stays valid for a mode with no entry.
    static const std::vector<GameRecord> none;
    const auto it = modes_.find(mode);
    return it == modes_.end() ? none : it->second.games;
}

int GameHistory::Count() const {
    int n = 0;
    for (const auto& [mode, m] : modes_) n += static_cast<int>(m.games.size());
    return n;
}

size_t GameHistory::Bytes(GameMode mode) const {
    const auto it = modes_.find(mode);
    return it == modes_.end() ? 0 : it->second.total;
}

std::string GameHistory::Write() const {
    std::string out = kHeading + "\n";
    for (const auto& [mode, m] : modes_)
        for (const GameRecord& r : m.games) out += RecordText::Write(r) + "\n";
    return out;
}

GameHistory::ReadResult GameHistory::Read(const std::string& text) {
    ReadResult result;
    auto damaged = [&](int line, const std::string& why) {
        // Later lines only raise the count; the first reason is kept.
        if (result.damagedLines++ == 0) result.firstError = "history line " + std::to_string(line) + ": " + why;
    };
    if (text.empty()) return result;
    if (text.size() > MAX_FILE_BYTES) {
        damaged(1, "the file is longer than any history this game writes");
        return result;
    }
    const std::string_view all(text);
    size_t pos = 0;
    int number = 0;
    bool headingSeen = false;
    while (pos < all.size()) {
        const size_t end = all.find('\n', pos);
        std::string_view line = all.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? all.size() : end + 1;
        ++number;
        // A file whose line breaks became CR LF still reads.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headingSeen) {
            headingSeen = true;
            if (line != kHeading) {
                // Not a history of this version at all: nothing in it is trusted.
                damaged(number, "the file does not begin with " + kHeading);
                return result;
            }
            continue;
        }
        if (end == std::string_view::npos) {
            // A file cut short ends without its last line break: that line may be a record cut
            // short that still reads, so it is not trusted.
            damaged(number, "the file ends in the middle of a line");
            break;
        }
        if (line.empty()) continue;
        std::string error;
        std::optional<GameRecord> record = RecordText::Read(line, error);
        if (!record) {
            damaged(number, error);
            continue;
        }
        result.history.Add(std::move(*record));
    }
    return result;
}

}  // namespace game
