/*
 * Keeps finished games in two histories, one for daily games and one for the rest, and saves the
 * changed one after each game. Adding and querying both run the one-time load first, so a new game
 * joins what the files already held instead of replacing it. A daily game's score also goes into
 * the results in the preferences. Destruction unsubscribes before it flushes, so no game arrives
 * after that last wait.
 */
#include "save/HistoryStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/services/Preferences.h"
#include "save/PlaySession.h"

namespace game {
namespace {

// The browser without threads writes before Save returns, then copies the file to its storage.
HistoryFile::Options FileOptions() {
    HistoryFile::Options options;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    options.writerThread = false;
#endif
    options.afterWrite = [] {
        if (HistoryStore::afterFileWrite) HistoryStore::afterFileWrite();
    };
    return options;
}

}  // namespace

void HistoryStore::Awake() {
    Singleton<HistoryStore>::Awake();
    finishedToken_ = PlaySession::OnGameFinished.Subscribe([this](const GameRecord& record, bool daily) {
        // Each keeper subscribes in Awake, so only the one Existing() returns may add; a second
        // one would record the same game twice.
        if (Existing() == this) Add(record, daily);
    });
}

void HistoryStore::OnDestroy() {
    PlaySession::OnGameFinished.Unsubscribe(finishedToken_);
    Flush();
}

void HistoryStore::Load() {
    if (loaded_) return;
    // Set before the folder is looked up, so an empty folder is remembered too and later calls
    // stay in memory.
    loaded_ = true;
    folder_ = engine::Engine::Get().platform().preferences().folder();
    if (folder_.empty()) return;
    file_ = std::make_unique<HistoryFile>(folder_ + HistoryFile::FILE_NAME, FileOptions());
    dailyFile_ = std::make_unique<HistoryFile>(folder_ + HistoryFile::DAILY_FILE_NAME, FileOptions());
    games_ = file_->Load();
    daily_ = dailyFile_->Load();
}

const GameHistory& HistoryStore::Games(bool daily) {
    Load();
    return daily ? daily_ : games_;
}

void HistoryStore::Add(const GameRecord& record, bool daily) {
    Load();
    last_ = record;
    (daily ? daily_ : games_).Add(record);
    if (HistoryFile* file = (daily ? dailyFile_ : file_).get()) file->Save(daily ? daily_ : games_);
    if (!daily) return;
    DailyBook book = Book();
    book.AddResult(PlaySession::dailyDate, record.score);
    PlayerPrefs::SetString(DailyBook::RESULTS_KEY, book.Write());
    PlayerPrefs::Save();
}

void HistoryStore::Flush() {
    if (file_) file_->Flush();
    if (dailyFile_) dailyFile_->Flush();
}

DailyBook HistoryStore::Book() { return DailyBook::Read(PlayerPrefs::GetString(DailyBook::RESULTS_KEY, "")); }

}  // namespace game
