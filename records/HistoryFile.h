#pragma once
// The history's file beside the preferences ("history.txt"). A save never waits for the disk: the
// text goes to a writer thread, which writes only the newest text handed over meanwhile, as the
// preference store does: "<path>.tmp" written and flushed, then renamed into place. A file that
// does not read wholly is moved aside ("<path>.damaged-<n>", one log line) before the next save
// can overwrite it; what did read is kept. A platform without threads (the browser) writes before
// Save returns and copies its files out in afterWrite.
#include <functional>
#include <memory>
#include <string>

#include "records/GameHistory.h"

namespace game {

class HistoryFile {
public:
    static constexpr const char* FILE_NAME = "history.txt";
    // The daily challenge's games (CLASSIC games of their own) are kept apart from the modes'.
    static constexpr const char* DAILY_FILE_NAME = "daily-history.txt";

    struct Options {
        bool writerThread = true;
        // Runs after each file that reached its place, on the thread that wrote it.
        std::function<void()> afterWrite = {};
    };

    explicit HistoryFile(std::string path) : HistoryFile(std::move(path), Options{}) {}
    HistoryFile(std::string path, Options options);
    ~HistoryFile();  // flushes

    // The history on disk (empty when there is none); a damaged file is moved aside here.
    GameHistory Load();
    void Save(const GameHistory& history);
    // Waits until every text handed over is on disk.
    void Flush();
    // The errno of the first write that failed since the last call, or 0 (main thread, each frame).
    int TakeSaveFailure();
    const std::string& path() const { return path_; }

private:
    struct Writer;
    std::string path_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace game
