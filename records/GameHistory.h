#pragma once
// The finished games kept to look back on: per mode the last MAX_GAMES records, and no more than
// MAX_BYTES of record text per mode (the oldest go first; the newest always stays). Its text is a
// heading line "BPH1" and one record per line, oldest first (docs/RECORDS.md).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "records/GameRecord.h"

namespace game {

class GameHistory {
public:
    static constexpr int VERSION = 1;
    static constexpr int MAX_GAMES = 200;
    static constexpr size_t MAX_BYTES = 1u << 20;
    // A file longer than this is no history this game wrote.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    struct ReadResult;

    void Add(GameRecord record);
    // The games of `mode`, oldest first (empty for a mode never played).
    const std::vector<GameRecord>& Games(GameMode mode) const;
    int Count() const;
    size_t Bytes(GameMode mode) const;

    std::string Write() const;
    // What `text` holds. Lines that do not read are skipped and counted, each with its reason, so
    // that the caller keeps the rest and moves the file aside before it is written again.
    static ReadResult Read(const std::string& text);

private:
    struct Mode {
        std::vector<GameRecord> games;
        std::vector<size_t> bytes;  // each game's text, line break included
        size_t total = 0;
    };
    std::map<GameMode, Mode> modes_;
};

struct GameHistory::ReadResult {
    GameHistory history;
    int damagedLines = 0;
    std::string firstError;  // the first damaged line's reason, with its line number
};

}  // namespace game
