#include "engine/services/Preferences.h"

#include "engine/services/PreferenceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/services/XmlText.h"

namespace engine {

// --- MemoryPreferenceStore ---

namespace {

// The text of a whole number and nothing else: no white space, no "+".
std::optional<int> CleanWholeNumber(const std::string& text) {
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
    return PreferenceFile::ParseInt(text.c_str());
}

}  // namespace

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    const std::string& text = std::get<std::string>(it->second);
    const bool report = reportedKinds_.insert(key).second;
    if (const auto v = CleanWholeNumber(text)) {
        if (report)
            Debug::LogError("Preferences: key \"" + key + "\" holds the text \"" + text + "\"; read as the whole number " +
                        std::to_string(*v));
        return *v;
    }
    if (report)
        Debug::LogError("Preferences: key \"" + key + "\" holds the text \"" + text +
                        "\", not a whole number; read as " + std::to_string(defaultValue) + ", the entry is kept");
    OnUnreadableEntry();
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    const std::string text = std::to_string(std::get<int>(it->second));
    if (reportedKinds_.insert(key).second)
        Debug::LogError("Preferences: key \"" + key + "\" holds the whole number " + text + "; read as the text \"" + text +
                    "\"");
    return text;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

// --- FilePreferenceStore ---

namespace {

using Values = PreferenceFile::Values;

// Reads a store file (see PreferenceFile::Parse); an error message when it is missing or
// unreadable.
std::optional<Values> ReadStoreFile(const std::string& path, std::string& error, int& skipped) {
    skipped = 0;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        error = "read failed";
        return std::nullopt;
    }
    return PreferenceFile::Parse(text, path, error, skipped);
}

// On failure `error` says what failed and `code` holds its errno.
bool WriteAndSync(const std::string& path, const std::string& data, std::string& error, int& code) {
    auto fail = [&](const char* what) {
        code = errno;
        error = std::string(what) + path + ": " + std::strerror(code);
        return false;
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create ");
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write ");
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail("cannot flush ");
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) return fail("cannot close ");
    return true;
}

void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The file a chain of symbolic links ends at (the path itself when it is none), so that saves
// replace the target and leave the links in place. A chain that never ends (a loop) ends at its
// last link, which the first save replaces by a plain file.
std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxHops = 40;  // as the kernel's own limit
    fs::path p = path;
    std::error_code ec;
    int hop = 0;
    for (; hop < kMaxHops && fs::is_symlink(p, ec); ++hop) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const std::string file = p.lexically_normal().string();
    if (hop == kMaxHops && fs::is_symlink(p, ec))
        Debug::LogError("Preferences: " + path + " is a loop of symbolic links; the first save replaces the link " +
                        file + " by a plain file");
    return file;
}

// "<path>.damaged-YYYYMMDD-HHMMSS" (UTC): beside the file, saying what it is and when it was found.
std::string DamagedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return path + ".damaged-" + stamp;
}

}  // namespace

struct FilePreferenceStore::Writer {
    // `onDisk`: the values the main file holds, when it was read whole.
    Writer(std::string p, bool mainIsGood, bool mainIsDamaged, std::optional<Values> onDisk,
           FilePreferenceStore::Options o)
        : path(std::move(p)), mainGood(mainIsGood), mainDamaged(mainIsDamaged), options(std::move(o)),
          latest(std::move(onDisk)) {
        if (options.writerThread) thread = std::thread([this] { Run(); });
    }
    ~Writer() {
        if (!thread.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }

    // Hands the values over unless they are what was last handed over (and that write has not
    // failed): saving an unchanged store writes nothing. False when nothing was handed over.
    // Without a writer thread the values are written before this returns.
    bool SubmitIfChanged(const Values& values) {
        if (!thread.joinable()) {
            if (latest && *latest == values) return false;
            latest = values;
            const uint64_t generation = ++submitted;
            if (options.onHandOver) options.onHandOver(generation, values);
            if (WriteSnapshot(values)) durable = generation;
            written = generation;
            return true;
        }
        {
            std::lock_guard lock(mutex);
            if (latest && *latest == values) return false;
            latest = values;
            pending = values;  // an older snapshot not yet taken is superseded
            ++submitted;
            // Under the lock: the writer cannot take the snapshot before the hook has seen it.
            if (options.onHandOver) options.onHandOver(submitted, values);
        }
        wake.notify_all();
        return true;
    }

    void WaitIdle() {
        if (!thread.joinable()) return;
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return written == submitted; });
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || pending.has_value(); });
            if (!pending) return;  // stopping with nothing left to write
            Values snapshot = std::move(*pending);
            pending.reset();
            const uint64_t upTo = submitted;
            lock.unlock();
            const bool placed = WriteSnapshot(snapshot);
            lock.lock();
            if (placed) durable = upTo;
            written = upTo;
            done.notify_all();
        }
    }

    // Runs on the writer thread only (or on the caller's, without one); `mainGood` is touched
    // nowhere else once the thread runs. A failed write leaves the file behind the values: the
    // next save must write again.
    bool WriteSnapshot(const Values& values) {
        const int code = TryWrite(values);
        if (code == 0) return true;
        {
            std::lock_guard lock(mutex);
            latest.reset();
            int none = 0;
            failure.compare_exchange_strong(none, code);
        }
        if (options.afterFailure) options.afterFailure();
        return false;
    }

    // 0 when the values reached their place, else the errno of what failed.
    int TryWrite(const Values& values) {
        const std::string tmp = path + ".tmp";
        const std::string bak = path + ".bak";
        std::string error;
        int code = 0;
        if (keepDamagedCopy.exchange(false)) mainDamaged = mainDamaged || Exists(path);
        if (mainDamaged) {
            // A damaged file is the player's data all the same: it is kept, never overwritten.
            const std::string aside = DamagedName(path);
            if (std::rename(path.c_str(), aside.c_str()) == 0) {
                Debug::LogError("Preferences: the damaged " + path + " was moved to " + aside);
            } else {
                code = errno;
                Debug::LogError("Preferences: cannot move the damaged " + path + " aside: " + std::strerror(code) +
                                "; nothing saved");
            }
            if (Exists(path)) return code != 0 ? code : EEXIST;
            mainDamaged = false;
        }
        if (!WriteAndSync(tmp, PreferenceFile::Serialize(values), error, code)) {
            Debug::LogError("Preferences: save failed, previous file kept: " + error);
            std::remove(tmp.c_str());
            return code != 0 ? code : EIO;
        }
        // Only a file known to be good may replace the backup: a corrupt main file found at load
        // must never overwrite the backup the values were recovered from.
        if (mainGood && Exists(path) && std::rename(path.c_str(), bak.c_str()) != 0)
            Debug::LogError("Preferences: cannot keep backup " + bak + ": " + std::strerror(errno));
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            code = errno;
            Debug::LogError("Preferences: save failed, cannot move " + tmp + " into place: " + std::strerror(code));
            std::remove(tmp.c_str());
            return code;
        }
        SyncFolderOf(path);
        mainGood = true;
        if (options.afterWrite) options.afterWrite();
        return 0;
    }

    std::string path;
    bool mainGood;
    bool mainDamaged;  // read in part or not at all: moved aside before the first save
    // Set by the main thread when it read an entry it could not convert: the file on disk is
    // moved aside like a damaged one before the next save replaces it.
    std::atomic<bool> keepDamagedCopy{false};
    std::atomic<int> failure{0};  // the errno of the first failed save not yet taken
    FilePreferenceStore::Options options;
    std::optional<Values> latest;  // what the file holds once the writes handed over are done
    std::mutex mutex;
    std::condition_variable wake, done;
    std::optional<Values> pending;
    uint64_t submitted = 0, written = 0;
    std::atomic<uint64_t> durable{0};
    bool stop = false;
    std::thread thread;
};

FilePreferenceStore::FilePreferenceStore(std::string path) : FilePreferenceStore(std::move(path), Options{}) {}

FilePreferenceStore::FilePreferenceStore(std::string path, Options options) : path_(std::move(path)) {
    // Saves go to the file the link points at, with the temporary file and the backup beside it.
    const std::string file = FollowLinks(path_);
    const std::string bak = file + ".bak";
    bool mainGood = false, mainDamaged = false, mainRead = false;
    std::string error;
    int skipped = 0;
    if (Exists(file)) {
        if (auto values = ReadStoreFile(file, error, skipped)) {
            values_ = std::move(*values);
            mainRead = true;
            mainGood = skipped == 0;
            mainDamaged = skipped > 0;
        } else {
            mainDamaged = true;
            Debug::LogError("Preferences: " + file + " is unreadable (" + error + "), trying the backup");
        }
    }
    if (!mainRead && Exists(bak)) {
        // Also reached when the main file is missing but a backup exists: a save was cut off
        // between its two renames.
        if (auto values = ReadStoreFile(bak, error, skipped)) {
            values_ = std::move(*values);
            Debug::Log("Preferences: restored from backup " + bak);
        } else {
            Debug::LogError("Preferences: backup " + bak + " is unreadable (" + error + "), using defaults");
        }
    }
    // Values read whole from the main file are on disk already; recovered or default ones are not.
    writer_ = std::make_unique<Writer>(file, mainGood, mainDamaged,
                                       mainGood ? std::optional<Values>(values_) : std::nullopt,
                                       std::move(options));
}

FilePreferenceStore::~FilePreferenceStore() {
    Flush();
    writer_.reset();
}

void FilePreferenceStore::Save() {
    ++saveCount;
    if (writer_->SubmitIfChanged(values_)) ++writes_;
}

void FilePreferenceStore::Flush() { writer_->WaitIdle(); }

std::string FilePreferenceStore::folder() const {
    const size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path_.substr(0, slash + 1);
}

int FilePreferenceStore::TakeSaveFailure() {
    // Polled every frame: a plain read while nothing failed.
    if (writer_->failure.load(std::memory_order_relaxed) == 0) return 0;
    return writer_->failure.exchange(0);
}

void FilePreferenceStore::OnUnreadableEntry() const { writer_->keepDamagedCopy = true; }

uint64_t FilePreferenceStore::durableGeneration() const { return writer_->durable.load(); }

// --- PlayerPrefs ---

namespace {
IPreferenceStore& Store() { return Engine::Get().platform().preferences(); }
}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::Save() { Store().Save(); }
int PlayerPrefs::TakeSaveFailure() { return Store().TakeSaveFailure(); }

}  // namespace engine
