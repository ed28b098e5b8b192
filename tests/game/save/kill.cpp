// The kill test: a real process plays (save_kill_child, the headless game on the device's file
// store) and is sent SIGKILL at a random moment, again and again on the same file, one mode after
// another. Every start must find in the file, for every mode, the game as of the newest snapshot
// the child reported on disk or one handed over after it (never an older game, never none while
// a game is going on), and its play screen must resume exactly that game: the record it would
// write at once equals the record it read (board, shapes, score, moves, rescues, bombs, level,
// time).
//
// `make test` runs a few dozen kills; `make kill-soak` runs KILLS of them (BP_KILLS sets the
// number, BP_KILL_SEED the seed of the kill moments and of the child's drops).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"

namespace {

constexpr int kShortKills = 30;
constexpr uint32_t kSeed = 20261225;
const char* const kModes[] = {"CLASSIC", "TIMED", "BLAST", "ADVANCE", "CHALLENGE"};
constexpr int kStartupKillShare = 8;    // one kill in this many lands while the child starts
constexpr int kStartupKillMaxMs = 150;  // after the spawn: about a start-up
constexpr int kPlayKillMaxMs = 600;     // after the child's game has resumed
constexpr int kResumeTimeoutMs = 60000; // a start that takes longer is a fault
const std::string kNone = "-";

int Kills() {
    if (const char* n = std::getenv("BP_KILLS")) return std::max(1, std::atoi(n));
    return kShortKills;
}

uint32_t Seed() {
    if (const char* n = std::getenv("BP_KILL_SEED")) return static_cast<uint32_t>(std::strtoul(n, nullptr, 10));
    return kSeed;
}

using Clock = std::chrono::steady_clock;

// What one child said before it was killed; a line cut off by the kill is dropped (the child
// writes a snapshot's line before the writer can take the snapshot, so no file holds it).
struct ChildRun {
    std::vector<std::string> lines;
    bool resumedSeen = false;
    bool exitedByItself = false;
};

// Reads complete lines from `fd` into `run` until `until` passes (or the pipe ends).
void ReadLines(int fd, std::string& pending, ChildRun& run, Clock::time_point until, bool stopAtResume) {
    char buffer[1 << 16];
    for (;;) {
        if (stopAtResume && run.resumedSeen) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            run.exitedByItself = true;
            return;
        }
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            run.lines.push_back(pending.substr(0, end));
            run.resumedSeen = run.resumedSeen || run.lines.back().rfind("RESUMED ", 0) == 0;
            pending.erase(0, end + 1);
        }
    }
}

void ReadToEnd(int fd, std::string& pending, ChildRun& run) {
    char buffer[1 << 16];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) pending.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        run.lines.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
}

// The record that ends a line (it holds spaces).
std::string Rest(std::istringstream& in) {
    in.get();  // the space before it
    std::string rest;
    std::getline(in, rest);
    return rest;
}

// The records one mode's file entry went through in a run: (generation, record), from the one
// found at the start (generation 0).
using History = std::vector<std::pair<uint64_t, std::string>>;

struct Figures {
    int kills = 0, killedStarting = 0, resumedGames = 0, foundNewest = 0, foundOlderInFlight = 0;
    int laterResumes = 0;  // play screens after the tutorial that resumed the game
    long drops = 0, snapshots = 0;
};

class KillLoop {
public:
    KillLoop() : rng_(Seed()) {
        home_ = bench::MakeTempHome("save_kill");
        file_ = home_ + "/prefs.xml";
        for (const char* m : kModes) allowed_[m] = {kNone};
    }
    ~KillLoop() {
        std::error_code ec;
        if (!home_.empty()) std::filesystem::remove_all(home_, ec);
    }

    void Run(int kills) {
        ASSERT_FALSE(home_.empty());
        for (int k = 0; k < kills; ++k) {
            SCOPED_TRACE("kill " + std::to_string(k) + " in " + kModes[k % std::size(kModes)]);
            KillOnce(k);
            if (::testing::Test::HasFailure()) return;
        }
    }

    const Figures& figures() const { return figures_; }

private:
    void KillOnce(int k) {
        const std::string mode = kModes[k % std::size(kModes)];
        std::vector<std::string> env = bench::EnvironmentWithout({"BP_KILL"});
        env.push_back("BP_KILL_PREFS=" + file_);
        env.push_back("BP_KILL_MODE=" + mode);
        env.push_back("BP_KILL_SEED=" + std::to_string(rng_()));
        pid_t pid = 0;
        int out = -1;
        ASSERT_EQ(bench::SpawnWithPipe(bench::ProgramBeside("save_kill_child"), env, &pid, &out), 0);

        ChildRun run;
        std::string pending;
        const auto spawned = Clock::now();
        if (static_cast<int>(rng_() % kStartupKillShare) == 0) {
            ReadLines(out, pending, run, spawned + std::chrono::milliseconds(rng_() % kStartupKillMaxMs), false);
        } else {
            ReadLines(out, pending, run, spawned + std::chrono::milliseconds(kResumeTimeoutMs), true);
            if (run.resumedSeen)
                ReadLines(out, pending, run, Clock::now() + std::chrono::milliseconds(rng_() % kPlayKillMaxMs), false);
        }
        kill(pid, SIGKILL);
        ReadToEnd(out, pending, run);
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        ++figures_.kills;
        ASSERT_FALSE(run.exitedByItself && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "the child ended by itself (status " << status << ")";
        Check(mode, run);
    }

    void Check(const std::string& mode, const ChildRun& run) {
        std::map<std::string, History> history;
        uint64_t durable = 0;
        std::string stored;  // the record in the child's store as its latest play screen started
        for (const std::string& line : run.lines) {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == "LOADED") {
                std::string m;
                in >> m;
                const std::string record = Rest(in);
                ASSERT_TRUE(allowed_.count(m)) << line;
                if (!allowed_[m].count(record))
                    FAIL() << "the start found for " << m << " "
                           << (record == kNone ? std::string("no game") : "a game older than the last one on disk")
                           << ":\n" << record;
                history[m] = {{0, record}};
                CountFound(m, record);
            } else if (word == "SAVED") {
                uint64_t generation = 0;
                std::string m;
                in >> generation >> m;
                const std::string record = Rest(in);
                ASSERT_TRUE(history.count(m)) << "a save before the start was read: " << line;
                history[m].emplace_back(generation, record);
                ++figures_.snapshots;
            } else if (word == "DURABLE") {
                in >> durable;
            } else if (word == "RESUMED") {
                const std::string record = Rest(in);
                const std::string& stored = history.at(mode).back().second;
                if (stored == kNone) {
                    EXPECT_NE(record.find("<Score>0</Score>"), std::string::npos) << "a new game: " << record;
                    EXPECT_NE(record.find("<MovesCount>0</MovesCount>"), std::string::npos) << record;
                } else {
                    EXPECT_EQ(record, stored) << "the play screen did not resume the stored game";
                    ++figures_.resumedGames;
                }
            } else if (word == "STORED") {
                stored = Rest(in);
            } else if (word == "STARTED") {
                const std::string record = Rest(in);
                if (stored == kNone) {
                    EXPECT_NE(record.find("<MovesCount>0</MovesCount>"), std::string::npos) << "a new game: " << record;
                } else {
                    EXPECT_EQ(record, stored) << "a later play screen did not resume the stored game";
                    ++figures_.laterResumes;
                }
            } else if (word == "DROP") {
                int moves = 0;
                std::string ending;
                in >> moves >> ending;
                ++figures_.drops;
                // A landed drop is handed to the store before the next one starts; one that ended
                // the game leaves the record of the drop before it.
                if (ending.empty() && history.count(mode)) {
                    const std::string written = "<MovesCount>" + std::to_string(moves) + "</MovesCount>";
                    EXPECT_NE(history.at(mode).back().second.find(written), std::string::npos)
                        << "drop " << moves << " was not written";
                }
            }
        }
        if (history.size() != std::size(kModes)) {
            // Killed before it had read the file: it has written nothing either.
            ++figures_.killedStarting;
            return;
        }
        for (auto& [m, changes] : history) {
            // What the file may hold for the mode now: the record in effect at the newest snapshot
            // on disk, or one handed over after it.
            std::set<std::string> next;
            for (size_t i = 0; i < changes.size(); ++i) {
                const bool inEffectAtDurable =
                    changes[i].first <= durable && (i + 1 == changes.size() || changes[i + 1].first > durable);
                if (inEffectAtDurable || changes[i].first > durable) next.insert(changes[i].second);
            }
            allowed_[m] = std::move(next);
            if (changes.size() > 1) newest_[m] = changes.back().second;
        }
    }

    // Whether the first start after a run that changed a mode's record found the newest record
    // handed over before the kill, or an older one whose successor was still being written.
    void CountFound(const std::string& mode, const std::string& record) {
        const auto it = newest_.find(mode);
        if (it == newest_.end()) return;
        if (it->second == record)
            ++figures_.foundNewest;
        else
            ++figures_.foundOlderInFlight;
        newest_.erase(it);
    }

    std::mt19937 rng_;
    std::string home_, file_;
    std::map<std::string, std::set<std::string>> allowed_;
    std::map<std::string, std::string> newest_;  // a mode's newest record handed over before a kill
    Figures figures_;
};

TEST(SaveKill, EveryStartAfterAKillResumesTheGameOfTheLastDropOnDisk) {
    KillLoop loop;
    const int kills = Kills();
    loop.Run(kills);
    const Figures& f = loop.figures();
    EXPECT_EQ(f.kills, kills);
    EXPECT_GT(f.drops, 0);
    EXPECT_GT(f.resumedGames, 0);
    std::printf("kill test: %d kills (%d before the file was read), %ld drops, %ld records handed over; %d starts "
                "resumed a game, %d later play screens too; after a kill the file held the newest record handed "
                "over %d times, an older one (its successor still being written) %d times\n",
                f.kills, f.killedStarting, f.drops, f.snapshots, f.resumedGames, f.laterResumes, f.foundNewest,
                f.foundOlderInFlight);
}

}  // namespace
