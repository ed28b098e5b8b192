/*
 * Loads and saves the history's text so that a crash in the middle of a write leaves the previous
 * file in place. Save turns the history into text on the calling thread and leaves it in a single
 * slot; the writer thread empties the slot, writes without holding the lock, and signals when it
 * is done. Flush waits for that signal, and the destructor flushes before it stops the thread.
 * Without a writer thread the same write runs inside Save.
 */
#include "records/HistoryFile.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Debug.h"

namespace game {
namespace {

// 0 or the errno of the failure.
int WriteAtomically(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    // EIO stands in when errno was not set, because 0 would read as success.
    if (!f) return errno ? errno : EIO;
    // The order matters: the C buffer goes to the system, then the system's copy to the disk, all
    // before the rename. Otherwise a crash could leave the new name on a file with missing
    // contents.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         fsync(fileno(f)) == 0;
    // Taken now, since fclose and remove may change errno.
    const int writeError = written ? 0 : (errno ? errno : EIO);
    if (std::fclose(f) != 0 && written) return errno ? errno : EIO;
    if (!written) {
        std::remove(tmp.c_str());
        return writeError;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return errno ? errno : EIO;
    // The rename itself reaches the disk with its folder.
    const size_t slash = path.find_last_of('/');
    // "history.txt" gives ".", "/history.txt" gives "/", and "a/b/history.txt" gives "a/b".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

}  // namespace

// The mutex guards pending, busy and stop. The options are set before the thread starts and stay
// unchanged, and failure is atomic, so these are used without the lock.
struct HistoryFile::Writer {
    Options options;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;
    // True while a text taken from pending is being written; without it Flush would see an empty
    // slot and return too early.
    bool busy = false;
    bool stop = false;
    std::atomic<int> failure{0};
    std::thread thread;

    void Write(const std::string& path, const std::string& text) {
        const int error = WriteAtomically(path, text);
        if (error != 0) {
            engine::Debug::LogError("history: cannot write " + path + " (errno " + std::to_string(error) + ")");
            int none = 0;
            // Stores the error only over a 0, so the first failure stays until TakeSaveFailure
            // collects it.
            failure.compare_exchange_strong(none, error);
            return;
        }
        if (options.afterWrite) options.afterWrite();
    }

    void Run(const std::string& path) {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return stop || pending.has_value(); });
            // Reached with an empty slot only when stop is set, so a text still pending at
            // shutdown is written first.
            if (!pending) return;
            std::string text = std::move(*pending);
            // A moved-from optional still holds a value; without the reset the loop would write
            // again.
            pending.reset();
            busy = true;
            lock.unlock();
            Write(path, text);
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

HistoryFile::HistoryFile(std::string path, Options options)
    : path_(std::move(path)), writer_(std::make_unique<Writer>()) {
    writer_->options = std::move(options);
    if (writer_->options.writerThread) writer_->thread = std::thread([this] { writer_->Run(path_); });
}

HistoryFile::~HistoryFile() {
    Flush();
    if (writer_->thread.joinable()) {
        {
            // Set under the lock, so the thread cannot miss it between testing its condition and
            // going to sleep.
            std::lock_guard lock(writer_->mutex);
            writer_->stop = true;
        }
        writer_->changed.notify_all();
        writer_->thread.join();
    }
}

GameHistory HistoryFile::Load() {
    // C's files, not streams: the browser build would carry the streams' locale machinery for this.
    std::FILE* in = std::fopen(path_.c_str(), "rb");
    if (!in) return {};
    // A file longer than any history is not read into memory at all.
    const long size = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    GameHistory::ReadResult read;
    if (size < 0 || static_cast<size_t>(size) > GameHistory::MAX_FILE_BYTES) {
        read.damagedLines = 1;
        read.firstError = "the file is longer than any history this game writes";
    } else {
        std::string text(static_cast<size_t>(size), '\0');
        std::rewind(in);
        if (std::fread(text.data(), 1, text.size(), in) == text.size()) {
            read = GameHistory::Read(text);
        } else {
            read.damagedLines = 1;
            read.firstError = "the file could not be read";
        }
    }
    std::fclose(in);
    if (read.damagedLines == 0) return std::move(read.history);
    // Kept for whoever wants to look at it; the next save writes what did read.
    std::string aside;
    // Takes the first free number: with damaged-1 and damaged-2 present it picks damaged-3, so
    // earlier copies are not overwritten.
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (access(aside.c_str(), F_OK) != 0) break;
    }
    const bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
    engine::Debug::LogError("history: " + path_ + " is damaged (" + std::to_string(read.damagedLines) +
                            " line(s), first: " + read.firstError + "); " +
                            (moved ? "moved aside as " + aside : "could not move it aside") + ", " +
                            std::to_string(read.history.Count()) + " game(s) kept");
    return std::move(read.history);
}

void HistoryFile::Save(const GameHistory& history) {
    std::string text = history.Write();
    if (!writer_->options.writerThread) {
        writer_->Write(path_, text);
        return;
    }
    {
        std::lock_guard lock(writer_->mutex);
        writer_->pending = std::move(text);
    }
    writer_->changed.notify_all();
}

void HistoryFile::Flush() {
    if (!writer_->options.writerThread) return;
    std::unique_lock lock(writer_->mutex);
    // A failed write ends the wait as well; only TakeSaveFailure tells the two apart.
    writer_->changed.wait(lock, [&] { return !writer_->pending && !writer_->busy; });
}

// Reads and clears in one step, so an error stored by the writer meanwhile is not lost.
int HistoryFile::TakeSaveFailure() { return writer_->failure.exchange(0); }

}  // namespace game
