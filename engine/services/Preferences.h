#pragma once
// The persistent key-value store: whole numbers and strings by key.
//
// FilePreferenceStore saves atomically: it writes "<path>.tmp", flushes it, keeps the previous
// good file as "<path>.bak", renames the temporary file into place and flushes the folder. A path
// that is a symbolic link is written through: the files above sit beside the link's target. Save()
// never blocks the caller on disk: it snapshots the values and hands them to a writer thread
// (the latest snapshot wins); Flush() waits until everything handed over is on disk (a platform
// without threads turns the writer thread off, see Options: Save() then writes before it
// returns). A load skips a bad entry with an error naming its key and keeps the rest; a file it
// cannot read at all falls back to the backup, then to defaults, logging an error for each unreadable file. A main file
// read in part or not at all is moved aside ("<path>.damaged-<UTC date and time>", logged) before
// the first save, so the save never overwrites it.
//
// An entry read as the other kind is converted when its text is a clean number of the kind asked
// for (a string "777" read as a whole number, a whole number read as a string), with one error
// line; any other text reads as the default with one error line, the entry stays as stored, and
// the file store keeps the file's damaged copy before its next save. A failed save (a full disk,
// a read-only folder) is logged and can be taken once by the main thread: TakeSaveFailure.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class IPreferenceStore {
public:
    using Value = std::variant<int, std::string>;
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual void Flush() {}
    virtual std::map<std::string, Value> Snapshot() const = 0;
    // The errno of the first save that failed since the last call, or 0; safe to call from the
    // main thread each frame while the writer thread saves.
    virtual int TakeSaveFailure() { return 0; }
    // The folder the store's file lies in, ending in '/' ("" for a store without a file): the
    // game's other files go beside it.
    virtual std::string folder() const { return {}; }
};

class MemoryPreferenceStore : public IPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(std::map<std::string, Value> values) : values_(std::move(values)) {}
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override { ++saveCount; }
    std::map<std::string, Value> Snapshot() const override { return values_; }
    int saveCount = 0;

protected:
    // An entry of the other kind whose text could not be converted was read as the default.
    virtual void OnUnreadableEntry() const {}
    std::map<std::string, Value> values_;

private:
    // Keys whose kind was reported: a key read every frame logs once.
    mutable std::set<std::string> reportedKinds_;
};

class FilePreferenceStore : public MemoryPreferenceStore {
public:
    struct Options {
        // Without a writer thread (a platform that has none) Save() writes before it returns.
        bool writerThread = true;
        // Runs after each file that reached its place, on the thread that wrote it: a platform
        // whose files live in memory until it copies them out (a browser) does that here.
        std::function<void()> afterWrite = {};
        // Runs after each failed save, on the thread that tried it, once TakeSaveFailure can
        // report it: a main loop that sleeps until its next event is woken here.
        std::function<void()> afterFailure = {};
        // Runs on the saving thread for each changed snapshot as Save() hands it to the writer,
        // before the writer can take it: its generation (1, 2, ... per store) and the values.
        // What a file can hold next is thus known before it can be there (a crash test relies on it).
        std::function<void(uint64_t generation, const std::map<std::string, Value>& values)> onHandOver = {};
    };
    explicit FilePreferenceStore(std::string path);  // loads at once
    FilePreferenceStore(std::string path, Options options);
    ~FilePreferenceStore() override;  // flushes
    // Writes only when the values differ from what was last saved (or that save failed).
    void Save() override;
    void Flush() override;
    int TakeSaveFailure() override;
    std::string folder() const override;  // the path's folder, "./" for a bare file name
    const std::string& path() const { return path_; }
    // Saves that handed values to the writer (the others found nothing changed).
    int writes() const { return writes_; }
    // The generation of the newest snapshot that reached its place on disk (0: none yet). A later
    // snapshot supersedes the ones not yet taken, so generations may be skipped.
    uint64_t durableGeneration() const;

protected:
    void OnUnreadableEntry() const override;

private:
    int writes_ = 0;
    struct Writer;
    std::string path_;
    std::unique_ptr<Writer> writer_;
};

// Facade for game code: the backend's store.
struct PlayerPrefs {
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void Save();
    static int TakeSaveFailure();
};

}  // namespace engine
