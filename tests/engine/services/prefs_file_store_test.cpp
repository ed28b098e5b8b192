// The file-backed preference store: round trips, the atomic save, and recovery from files left
// behind by a crash or damaged on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/services/Preferences.h"

namespace {

namespace fs = std::filesystem;
using engine::FilePreferenceStore;

// Gives each test a folder of its own, named after the process id and the test, so that tests
// running side by side never share a preferences file. Log lines are sorted into errors_ and
// infos_, which lets a test check exactly how many errors a load or save reported.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bp_prefs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died earlier may have left a folder with the same name, and its files would
        // be loaded as if this test had saved them.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.xml").string();
        // The sink captures the fixture, so TearDown must remove it before the fixture is
        // destroyed, or a later log line would write into dead vectors.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& text) {
            (level == engine::LogLevel::Error ? errors_ : infos_).push_back(text);
        });
        // This switch is global to the process, which is why TearDown turns it back on.
        engine::Debug::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        engine::Debug::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }

    static std::string Read(const std::string& p) {
        // Binary mode keeps line endings as they are, so comparisons are byte for byte.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& p, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the text is in the
        // file before a store opens it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // Leaves main = {"v": 2} and .bak = {"v": 1}.
    void SaveTwoVersions() {
        FilePreferenceStore store(path_);
        store.SetInt("v", 1);
        store.SetString("name", "first");
        store.Save();
        // Saves made close together may be merged into one write. Without this wait version 1
        // might never reach the disk, and there would be no backup for the second save to leave
        // behind.
        store.Flush();
        store.SetInt("v", 2);
        store.SetString("name", "second");
        // No Flush is needed here, since the store's destructor finishes the write as the function
        // returns.
        store.Save();
    }

    fs::path dir_;
    std::string path_;
    int sink_ = 0;
    std::vector<std::string> errors_, infos_;
};

TEST_F(FileStoreTest, TheStoreTellsTheFolderItsFileLiesInAndAMemoryStoreTellsNone) {
    const FilePreferenceStore file(path_);
    EXPECT_EQ(file.folder(), dir_.string() + "/");
    const engine::IPreferenceStore& asInterface = file;
    EXPECT_EQ(asInterface.folder(), dir_.string() + "/") << "told through the interface, no cast";
    // A store without a file reports an empty folder, which callers can tell from a real path.
    EXPECT_EQ(engine::MemoryPreferenceStore().folder(), "");
}

TEST_F(FileStoreTest, SavedValuesOfBothTypesLoadInANewStore) {
    // Leading and trailing spaces, quotes, a literal &amp; and tab and line breaks are what an XML
    // reader trims, decodes or normalises when they are not escaped on writing, so the value must
    // come back unchanged.
    const std::string tricky = "  <Board a=\"1\">&amp; 'x'\n\tline two\r\n</Board>  ";
    {
        FilePreferenceStore store(path_);
        EXPECT_FALSE(store.HasKey("BestScore"));
        store.SetInt("BestScore", 120);
        // The smallest 32-bit int, whose digits without the sign no longer fit an int, so it
        // catches a parser that negates afterwards.
        store.SetInt("negative", -2147483647 - 1);
        store.SetString("GameProgressCLASSIC", tricky);
        store.SetString("empty", "");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        store.Save();
    }  // the destructor flushes
    FilePreferenceStore loaded(path_);
    EXPECT_EQ(loaded.GetInt("BestScore"), 120);
    EXPECT_EQ(loaded.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(loaded.GetString("GameProgressCLASSIC"), tricky);
    EXPECT_TRUE(loaded.HasKey("empty"));
    // A stored empty string counts as a value, so the caller's default must not replace it.
    EXPECT_EQ(loaded.GetString("empty", "default"), "");
    EXPECT_FALSE(loaded.HasKey("gone"));
    // The temporary file of the atomic save has been renamed into place, so none stays behind.
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    EXPECT_TRUE(errors_.empty());
    // A key read as the other type: a whole number reads as its text, other text as the default,
    // each with an error line.
    EXPECT_EQ(loaded.GetInt("GameProgressCLASSIC", 7), 7);
    EXPECT_EQ(loaded.GetString("BestScore", "d"), "120");
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    SaveTwoVersions();
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 2);
    // The backup has the same format as the main file, so a store can open it directly to look
    // inside.
    EXPECT_EQ(FilePreferenceStore(path_ + ".bak").GetInt("v"), 1);
}

TEST_F(FileStoreTest, RapidSavesCoalesceAndTheLatestWins) {
    {
        FilePreferenceStore store(path_);
        // Issues 201 saves without waiting. Intermediate values may be skipped, but the last, 200,
        // must be on disk after Flush.
        for (int i = 0; i <= 200; ++i) {
            store.SetInt("counter", i);
            store.Save();
        }
        store.Flush();
        // A second store reads the file while the first is still open, so this proves Flush itself
        // did the work and not the destructor.
        EXPECT_EQ(FilePreferenceStore(path_).GetInt("counter"), 200);
        // One more change without a Flush, so that 201 can reach the disk only through the
        // destructor.
        store.SetInt("counter", 201);
        store.Save();
    }
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("counter"), 201);
}

// The hook sees every snapshot handed over, numbered, before the writer can take it; the newest
// on disk is reported once written, and a burst of saves writes fewer files than it hands over.
TEST_F(FileStoreTest, HandedOverSnapshotsAreNumberedAndTheNewestOnDiskIsReported) {
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "writer thread" : "inline");
        std::filesystem::remove(path_);
        std::vector<uint64_t> generations;
        std::vector<bool> onDiskAlready;
        // The hook needs the store, which does not exist yet while its options are being built. It
        // therefore goes through this pointer, which stays null until construction is done.
        FilePreferenceStore* self = nullptr;
        FilePreferenceStore store(path_, {.writerThread = thread, .afterWrite = {},
                                          .onHandOver = [&](uint64_t generation, const auto& values) {
                                              generations.push_back(generation);
                                              // The loop below changes v to i before the i-th
                                              // save, so generation 7 must carry v = 7. A snapshot
                                              // taken too late would show a newer value.
                                              EXPECT_EQ(std::get<int>(values.at("v")), static_cast<int>(generation));
                                              // Records whether the writer had already finished
                                              // this generation when the hook ran. It must be
                                              // false each time, or the hook came after the write.
                                              onDiskAlready.push_back(self && self->durableGeneration() >= generation);
                                          }});
        self = &store;
        EXPECT_EQ(store.durableGeneration(), 0u);
        for (int i = 1; i <= 50; ++i) {
            store.SetInt("v", i);
            store.Save();
        }
        store.Save();  // unchanged: nothing handed over
        store.Flush();
        // Every changed save is handed over even when the writer thread merges the writes, so the
        // count is 50 on both passes.
        ASSERT_EQ(generations.size(), 50u);
        for (size_t i = 0; i < generations.size(); ++i) EXPECT_EQ(generations[i], i + 1);
        for (bool already : onDiskAlready) EXPECT_FALSE(already);
        // The durable generation follows the newest snapshot written, so it reaches 50 even if
        // some earlier ones never had a file of their own.
        EXPECT_EQ(store.durableGeneration(), 50u);
        EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 50);
    }
}

// Without a writer thread each save is on disk, backup kept, when Save returns, and the
// after-write hook (the browser copies its in-memory files out there) sees every one.
TEST_F(FileStoreTest, InlineWriterSavesBeforeReturningAndReportsEachWrite) {
    int written = 0;
    FilePreferenceStore store(path_, {.writerThread = false, .afterWrite = [&] { ++written; }});
    store.SetInt("v", 1);
    store.Save();
    // Checked without a Flush, because in this mode the write and the hook have both finished by
    // the time Save returns.
    EXPECT_EQ(written, 1);
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 1);
    store.SetInt("v", 2);
    store.Save();
    EXPECT_EQ(written, 2);
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 2);
    EXPECT_EQ(FilePreferenceStore(path_ + ".bak").GetInt("v"), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, KillDuringSaveFallsBackToBackupAndIgnoresTheTemporaryFile) {
    SaveTwoVersions();
    // The next save died: a half-written temporary file, and (on a file system that lost the
    // rename's data) a truncated main file.
    const std::string full = Read(path_);
    // Half the text leaves the root element unclosed, so the parser has to reject the file instead
    // of accepting part of it.
    Write(path_, full.substr(0, full.size() / 2));
    // This leftover holds v = 3, the main file held 2 and the backup holds 1, so the value read
    // below tells which file was used.
    Write(path_ + ".tmp", "<?xml version=\"1.0\"?><preferences version=\"1\"><int key=\"v\" value=\"3\"/>");

    FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("v"), 1);
    EXPECT_EQ(store.GetString("name"), "first");
    // One error only, for the main file. The temporary file is ignored without a word and the
    // backup loads normally.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("unreadable"), std::string::npos) << errors_[0];
}

TEST_F(FileStoreTest, MissingMainFileWithBackupIsACrashBetweenRenames) {
    SaveTwoVersions();
    // A save renames the main file to the backup before the new file takes its place, so a stop
    // between those steps leaves just the backup. That is a state the store expects, hence no
    // error line.
    fs::remove(path_);
    FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("v"), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, DamagedMainAndBackupGiveDefaultsWithAnErrorForEach) {
    const std::vector<std::string> damaged = {
        "",                                                                          // empty
        "not xml at all",                                                            // garbage
        "<?xml version=\"1.0\"?><other/>",                                           // wrong root
        "<?xml version=\"1.0\"?><preferences><int key=\"v\" value=\"1\"/>",           // cut short
    };
    for (const auto& text : damaged) {
        // The sink keeps collecting across cases, so the list is emptied to count only the errors
        // of this load.
        errors_.clear();
        Write(path_, text);
        Write(path_ + ".bak", text);
        FilePreferenceStore store(path_);
        EXPECT_FALSE(store.HasKey("v")) << text;
        EXPECT_EQ(store.GetInt("v", 5), 5) << text;
        // The first error is for the main file and the second for the backup, in the order they
        // are tried. Only the second can say that defaults are used, since only then is nothing
        // left to read.
        ASSERT_EQ(errors_.size(), 2u) << text;
        EXPECT_NE(errors_[1].find(".bak"), std::string::npos) << errors_[1];
        EXPECT_NE(errors_[1].find("defaults"), std::string::npos) << errors_[1];
    }
}

// Follows v through two saves. The main file is damaged and the backup holds 1; saving 4 must
// leave that backup alone, and saving 5 then moves the 4 into it. Backing up blindly would
// overwrite the last good copy with the damaged file.
TEST_F(FileStoreTest, SaveAfterRecoveryNeverReplacesTheGoodBackupWithTheDamagedFile) {
    SaveTwoVersions();
    Write(path_, "damaged");
    {
        FilePreferenceStore store(path_);
        ASSERT_EQ(store.GetInt("v"), 1);
        store.SetInt("v", 4);
        store.Save();
    }
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 4);
    EXPECT_EQ(FilePreferenceStore(path_ + ".bak").GetInt("v"), 1);
    // From now on the new main file is good, so the next save backs it up.
    {
        FilePreferenceStore store(path_);
        store.SetInt("v", 5);
        store.Save();
    }
    EXPECT_EQ(FilePreferenceStore(path_ + ".bak").GetInt("v"), 4);
}

TEST_F(FileStoreTest, UnwritableFolderLogsAnErrorAndKeepsTheValuesInMemory) {
    // The parent folder is never created, and the store does not create it either, so the write
    // has to fail.
    const std::string nowhere = (dir_ / "missing" / "prefs.xml").string();
    FilePreferenceStore store(nowhere);
    store.SetInt("v", 9);
    store.Save();
    // The failure may happen on the writer thread, so the error line can be counted only after
    // waiting for it.
    store.Flush();
    EXPECT_EQ(store.GetInt("v"), 9);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("save failed"), std::string::npos) << errors_[0];
}

// A main loop asleep until its next event is woken by the failure hook: by then the failure
// can be taken, and a good save calls no hook.
TEST_F(FileStoreTest, TheFailureHookRunsOnceAFailedSaveCanBeTaken) {
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "writer thread" : "inline writer");
        const std::string nowhere = (dir_ / "missing" / "prefs.xml").string();
        // Atomic because on the first pass the hook runs on the writer thread while the test
        // thread owns the counters.
        std::atomic<int> hooks{0}, takenInHook{0};
        FilePreferenceStore* seen = nullptr;
        FilePreferenceStore store(nowhere, {.writerThread = thread, .afterFailure = [&] {
                                                ++hooks;
                                                // TakeSaveFailure gives zero when there is nothing
                                                // to take. Getting a nonzero value inside the hook
                                                // proves the failure was recorded before the hook
                                                // was called, so a woken main loop will find it.
                                                if (seen && seen->TakeSaveFailure() != 0) ++takenInHook;
                                            }});
        seen = &store;
        store.SetInt("v", 1);
        store.Save();
        store.Flush();
        EXPECT_EQ(hooks, 1);
        EXPECT_EQ(takenInHook, 1);

        int goodHooks = 0;
        FilePreferenceStore good(path_, {.writerThread = thread, .afterFailure = [&] { ++goodHooks; }});
        good.SetInt("v", 1);
        good.Save();
        good.Flush();
        EXPECT_EQ(goodHooks, 0);
        EXPECT_EQ(good.TakeSaveFailure(), 0);
        errors_.clear();
    }
}

// One bad entry costs that entry only: the others load, and the error names the key.
TEST_F(FileStoreTest, ABadEntryIsSkippedWithAnErrorNamingItsKeyAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::string entry;
        std::string named;  // what the error line names
    };
    const Case cases[] = {
        {"not a whole number", "<int key=\"coins\" value=\"77x\"/>", "\"coins\""},
        {"beyond a 32-bit int", "<int key=\"coins\" value=\"99999999999\"/>", "\"coins\""},
        {"an unknown kind", "<float key=\"coins\" value=\"1.5\"/>", "\"coins\""},
        {"no value", "<int key=\"coins\"/>", "\"coins\""},
        {"no key", "<int value=\"3\"/>", "without a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        // The bad entry sits between two good ones, so the string after it loads only if the
        // reader carries on past the failure.
        Write(path_, "<?xml version=\"1.0\"?><preferences><int key=\"BestScore\" value=\"420\"/>" + c.entry +
                         "<string key=\"GameProgressCLASSIC\" value=\"&lt;G/&gt;\"/></preferences>");
        FilePreferenceStore store(path_);
        EXPECT_EQ(store.GetInt("BestScore"), 420);
        EXPECT_EQ(store.GetString("GameProgressCLASSIC"), "<G/>");
        // The bad key is left out altogether rather than kept with a zero or a partly parsed
        // number such as 77.
        EXPECT_FALSE(store.HasKey("coins"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.named), std::string::npos) << errors_[0];
    }
}

// Finds the copies by the start of their name, since the ending is chosen by the store. An rfind
// from position 0 that returns 0 means the name begins with the prefix.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.xml.damaged-", 0) == 0) found.push_back(entry.path());
    return found;
}

// Covers a file that cannot be read at all and one where a single entry is bad. Both would lose
// data when overwritten, so both must be kept aside.
TEST_F(FileStoreTest, ADamagedFileIsMovedAsideBeforeTheFirstSaveAndTheMoveIsLogged) {
    const std::string cases[] = {
        "garbage, and no backup",
        "<?xml version=\"1.0\"?><preferences><int key=\"BestScore\" value=\"9\"/><int key=\"x\" value=\"7y\"/></preferences>",
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        // The copy from the first case would otherwise be counted in the second.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write(path_, damaged);
        {
            FilePreferenceStore store(path_);
            EXPECT_TRUE(DamagedCopies(dir_).empty()) << "moved before any save";
            // Drops the errors from loading, so the single one left below is the line about the
            // move.
            errors_.clear();
            store.SetInt("coins", 5);
            store.Save();
        }
        const auto copies = DamagedCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        // The copy holds the original bytes, including the entry the reader could not use, so
        // nothing is lost by the save.
        EXPECT_EQ(Read(copies[0].string()), damaged);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(copies[0].string()), std::string::npos) << errors_[0];
        EXPECT_EQ(FilePreferenceStore(path_).GetInt("coins"), 5);
    }
}

TEST_F(FileStoreTest, APreferencesFileThatIsALinkIsWrittenThroughTheLink) {
    const fs::path realDir = dir_ / "real";
    fs::create_directories(realDir);
    const fs::path target = realDir / "prefs.xml";
    Write(target.string(), "<?xml version=\"1.0\"?><preferences><int key=\"v\" value=\"1\"/></preferences>");
    // The link target is relative, so it must be resolved against the link's own folder and not
    // the working directory.
    fs::create_symlink(fs::path("real") / "prefs.xml", path_);
    {
        FilePreferenceStore store(path_);
        EXPECT_EQ(store.GetInt("v"), 1);
        store.SetInt("v", 2);
        store.Save();
    }
    // Renaming a new file onto the link's path would replace the link with a plain file and leave
    // the target at the old value. The store must do its renames beside the target, which is also
    // why the backup is expected there.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(FilePreferenceStore(target.string()).GetInt("v"), 2);
    EXPECT_TRUE(fs::exists(target.string() + ".bak"));
    EXPECT_FALSE(fs::exists(path_ + ".bak"));
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(FileStoreTest, SavingAnUnchangedStoreWritesNothingButEveryChangeIsWritten) {
    SaveTwoVersions();  // main {"v": 2}, backup {"v": 1}
    {
        FilePreferenceStore store(path_);
        store.Save();  // as read: nothing to write, so the backup still holds the older version
        // A flag set on every SetInt would cause a write here. The store must compare with what
        // was last saved, and v is 2 again.
        store.SetInt("v", 3);
        store.SetInt("v", 2);
        store.Save();  // changed and changed back
        store.Flush();
        EXPECT_EQ(store.writes(), 0);
        // A needless write would have moved version 2 into the backup and lost version 1.
        EXPECT_EQ(FilePreferenceStore(path_ + ".bak").GetInt("v"), 1);
        store.SetInt("v", 4);
        store.Save();
        store.Save();
        // The second Save found the values already handed over, so only one write is counted.
        EXPECT_EQ(store.writes(), 1);
        store.SetString("name", "third");
        store.Save();  // a change right before the store goes is still written
    }
    FilePreferenceStore loaded(path_);
    EXPECT_EQ(loaded.GetInt("v"), 4);
    EXPECT_EQ(loaded.GetString("name"), "third");
}

TEST_F(FileStoreTest, ValuesRecoveredOrNeverWrittenAreWrittenAtTheFirstSave) {
    const std::string nowhere = (dir_ / "missing" / "prefs.xml").string();
    {
        FilePreferenceStore store(nowhere);
        store.SetInt("v", 9);
        store.Save();
        store.Flush();
        // The folder appears: the same values, which never reached the disk, are written now.
        fs::create_directories(dir_ / "missing");
        // Nothing changed since the last Save, but that one failed, so its values must still count
        // as unsaved.
        store.Save();
        // The failed attempt is counted as well as the one that succeeded.
        EXPECT_EQ(store.writes(), 2);
    }
    EXPECT_EQ(FilePreferenceStore(nowhere).GetInt("v"), 9);

    SaveTwoVersions();
    Write(path_, "<broken");
    {
        FilePreferenceStore store(path_);  // recovered from the backup: the main file is still broken
        errors_.clear();
        store.Save();
        // The values in memory equal the backup but not the broken main file, so a Save without
        // any change must still write to repair it.
        EXPECT_EQ(store.writes(), 1);
    }
    EXPECT_EQ(FilePreferenceStore(path_).GetInt("v"), 1);
}

}  // namespace
