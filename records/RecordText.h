#pragma once
// The text form of a game record, one game per line (docs/RECORDS.md):
//   BPR1 CLASSIC 12345 t=930 s=215 m=39 c=12 e=nofit d047-109+30 f u+4 ...
// The reader is strict: every field bounded, every token checked; a line that breaks a rule is
// refused as a whole with a message saying where, never read in part.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/GameRecord.h"

namespace game {

class RecordText {
public:
    // Longer lines are refused before they are read (a record at MAX_ACTIONS fits).
    static constexpr size_t MAX_LINE_BYTES = 4u << 20;

    static std::string Write(const GameRecord& record);
    // Write's two parts, for a writer that keeps the actions' text between writes: the summary up
    // to the first action, and the actions from `first` on, each after a space. `ticks` is the
    // tick of the action before `first` (0 before the first action) and is left at the last one's.
    static std::string WriteSummary(const GameRecord& record);
    static void AppendActions(std::string& out, const std::vector<RecordAction>& actions, size_t first, int& ticks);
    // The record of one line (no line break in it); nullopt with `error` set otherwise.
    static std::optional<GameRecord> Read(std::string_view line, std::string& error);

    // The text names of the ends ("none", "nofit", "time", "bomb").
    static const char* EndName(PlayEnd end);
    static std::optional<PlayEnd> ParseEnd(std::string_view name);
};

}  // namespace game
