// Cost on the game's own thread of the save at the end of every drop, on the device's file store:
// the record built from the live game and the snapshot handed to the store's writer thread.
// "files_per_save" is the share of those saves that the writer put on disk (the others were
// superseded while it wrote); "flush_ms" the time the writer then needs to catch up.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/scenes/Content.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "bench/ChildProcess.h"
#include "tests/testkit/TestGame.h"

namespace {

constexpr double kFirstGameStarted = 2.5;  // seconds of game time after boot

void BM_SaveLandedDrop_FileStore(benchmark::State& state) {
    const std::string home = bench::MakeTempHome("bench_save");
    if (home.empty()) return state.SkipWithError("no temporary folder");
    {
        std::atomic<int> filesWritten{0};
        testkit::Options options;
        options.prefsFile = home + "/prefs.xml";
        options.prefsFileOptions.afterWrite = [&] { ++filesWritten; };
        testkit::TestGame game(options);
        game.StepSeconds(kFirstGameStarted);
        game::GamePlay* play = game::GamePlay::Existing();
        auto* store = dynamic_cast<engine::FilePreferenceStore*>(&game.prefs());
        if (!play || !store) return state.SkipWithError("no game on the file store");
        game::GameProgressManager* progress = game::GameProgressManager::Instance();
        store->Flush();
        const int filesBefore = filesWritten.load();
        int saves = 0;
        for (auto _ : state) {
            // A different game each time, so that every save hands a new snapshot over.
            ++play->MoveCount;
            progress->SaveLandedDrop();
            ++saves;
        }
        const auto flushStart = std::chrono::steady_clock::now();
        store->Flush();
        const std::chrono::duration<double, std::milli> flush = std::chrono::steady_clock::now() - flushStart;
        state.counters["files_per_save"] = saves ? static_cast<double>(filesWritten.load() - filesBefore) / saves : 0;
        state.counters["flush_ms"] = flush.count();
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_SaveLandedDrop_FileStore);

}  // namespace

int main(int argc, char** argv) { return bench::RunGameBenchmarks(argc, argv); }
