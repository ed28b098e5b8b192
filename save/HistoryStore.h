#pragma once
// The one keeper of finished games: the five modes' history and the daily challenge's, each in
// its file beside the preferences (HistoryFile::FILE_NAME, DAILY_FILE_NAME), read on first use so
// that the start never waits for them. Every game the play rules report finished
// (PlaySession::OnGameFinished) is added and saved (the file is written off the frame); a daily
// game's score also goes into the daily results (DailyBook under DailyBook::RESULTS_KEY).
//
// The folder is the one the preference store tells (IPreferenceStore::folder); where it tells
// none (the headless tests' memory store) the history lives in memory for the run; a test that wants files gives the test kit a preference file, and the
// history goes beside it. A damaged file is moved aside by HistoryFile and what read is kept.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/Singleton.h"
#include "records/DailyBook.h"
#include "records/GameHistory.h"
#include "records/GameRecord.h"
#include "records/HistoryFile.h"

namespace game {

class HistoryStore : public Singleton<HistoryStore> {
public:
    void Awake() override;
    void OnDestroy() override;
    // The program may end without unwinding: what was handed to the writers reaches the disk first.
    void OnApplicationQuit() override { Flush(); }

    // The finished games of the five modes, or of the daily challenge.
    const GameHistory& Games(bool daily);
    // Adds a finished game, saves its history and, for a daily game, the day's result.
    void Add(const GameRecord& record, bool daily);
    // The game finished last in this run, null before the first.
    const GameRecord* Last() const { return last_ ? &*last_ : nullptr; }
    // Waits until both files are on disk (tests, and the end of the program).
    void Flush();
    // The folder the files go to ("" with no file: memory only), as worked out at the first use.
    const std::string& folder() const { return folder_; }

    // The daily results as the preferences hold them.
    static DailyBook Book();

    // Runs after each history file reached its place: a platform whose files live in memory until
    // it copies them out (the browser's storage) sets it before the first game ends.
    static inline std::function<void()> afterFileWrite;

private:
    void Load();

    bool loaded_ = false;
    std::string folder_;
    GameHistory games_, daily_;
    std::unique_ptr<HistoryFile> file_, dailyFile_;
    std::optional<GameRecord> last_;
    int finishedToken_ = 0;
};

}  // namespace game
