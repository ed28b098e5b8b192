#include "engine/services/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/services/XmlText.h"

namespace engine {

// --- MemoryPreferenceStore ---

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

// --- FilePreferenceStore ---
//
// File format: an XML document
//   <preferences version="1"><int key="k" value="5"/><string key="s" value="text"/></preferences>
// Values live in attributes so that whitespace and line breaks survive; a file cut short loses
// its closing tag and is rejected as a whole.

namespace {

using Values = std::map<std::string, IPreferenceStore::Value>;

constexpr unsigned kParseFlags = (pugi::parse_default | pugi::parse_escapes) & ~pugi::parse_wconv_attribute & ~pugi::parse_eol;

std::optional<int> ParseInt(const char* text) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// Reads a store file; an error message when it is missing, unreadable or malformed. A bad entry
// (a whole number that does not parse or overflows, an unknown kind, no key or no value) is
// skipped with one error line naming its key, and `skipped` counts it: the rest is kept.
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
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseFlags);
    if (!parsed) {
        error = std::string("malformed (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("preferences");
    if (!root) {
        error = "no <preferences> element";
        return std::nullopt;
    }
    Values values;
    for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute key = entry.attribute("key");
        pugi::xml_attribute value = entry.attribute("value");
        auto skip = [&](const std::string& why) {
            ++skipped;
            const std::string name = key ? std::string("key \"") + key.value() + "\"" : std::string("an entry without a key");
            Debug::LogError("Preferences: " + path + ": " + name + " skipped (" + why + ")");
        };
        if (!key || !value) {
            skip(std::string("<") + entry.name() + "> without " + (key ? "a value" : "a key"));
        } else if (std::strcmp(entry.name(), "int") == 0) {
            if (auto v = ParseInt(value.value()))
                values[key.value()] = *v;
            else
                skip(std::string("bad whole number \"") + value.value() + "\"");
        } else if (std::strcmp(entry.name(), "string") == 0) {
            values[key.value()] = std::string(value.value());
        } else {
            skip(std::string("unknown entry <") + entry.name() + ">");
        }
    }
    return values;
}

std::string Serialize(const Values& values) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("preferences");
    root.append_attribute("version") = 1;
    for (const auto& [key, value] : values) {
        const bool isInt = std::holds_alternative<int>(value);
        pugi::xml_node entry = root.append_child(isInt ? "int" : "string");
        entry.append_attribute("key") = key.c_str();
        if (isInt)
            entry.append_attribute("value") = std::get<int>(value);
        else
            entry.append_attribute("value") = std::get<std::string>(value).c_str();
    }
    return XmlText(doc, "  ", pugi::format_default);
}

bool WriteAndSync(const std::string& path, const std::string& data, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot write ") + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = std::string("cannot flush ") + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::string("cannot close ") + path + ": " + std::strerror(errno);
        return false;
    }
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
// replace the target and leave the links in place.
std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    std::error_code ec;
    for (int hop = 0; hop < 40 && fs::is_symlink(p, ec); ++hop) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.lexically_normal().string();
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
            WriteSnapshot(values);
            return true;
        }
        {
            std::lock_guard lock(mutex);
            if (latest && *latest == values) return false;
            latest = values;
            pending = values;  // an older snapshot not yet taken is superseded
            ++submitted;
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
            WriteSnapshot(snapshot);
            lock.lock();
            written = upTo;
            done.notify_all();
        }
    }

    // Runs on the writer thread only (or on the caller's, without one); `mainGood` is touched
    // nowhere else once the thread runs. A failed write leaves the file behind the values: the
    // next save must write again.
    void WriteSnapshot(const Values& values) {
        if (!TryWrite(values)) {
            std::lock_guard lock(mutex);
            latest.reset();
        }
    }

    bool TryWrite(const Values& values) {
        const std::string tmp = path + ".tmp";
        const std::string bak = path + ".bak";
        std::string error;
        if (mainDamaged) {
            // A damaged file is the player's data all the same: it is kept, never overwritten.
            const std::string aside = DamagedName(path);
            if (std::rename(path.c_str(), aside.c_str()) == 0)
                Debug::LogError("Preferences: the damaged " + path + " was moved to " + aside);
            else
                Debug::LogError("Preferences: cannot move the damaged " + path + " aside: " + std::strerror(errno) +
                                "; nothing saved");
            if (Exists(path)) return false;
            mainDamaged = false;
        }
        if (!WriteAndSync(tmp, Serialize(values), error)) {
            Debug::LogError("Preferences: save failed, previous file kept: " + error);
            std::remove(tmp.c_str());
            return false;
        }
        // Only a file known to be good may replace the backup: a corrupt main file found at load
        // must never overwrite the backup the values were recovered from.
        if (mainGood && Exists(path) && std::rename(path.c_str(), bak.c_str()) != 0)
            Debug::LogError("Preferences: cannot keep backup " + bak + ": " + std::strerror(errno));
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            Debug::LogError("Preferences: save failed, cannot move " + tmp + " into place: " + std::strerror(errno));
            std::remove(tmp.c_str());
            return false;
        }
        SyncFolderOf(path);
        mainGood = true;
        if (options.afterWrite) options.afterWrite();
        return true;
    }

    std::string path;
    bool mainGood;
    bool mainDamaged;  // read in part or not at all: moved aside before the first save
    FilePreferenceStore::Options options;
    std::optional<Values> latest;  // what the file holds once the writes handed over are done
    std::mutex mutex;
    std::condition_variable wake, done;
    std::optional<Values> pending;
    uint64_t submitted = 0, written = 0;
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

}  // namespace engine
