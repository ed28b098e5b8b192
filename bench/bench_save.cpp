// Cost on the game's own thread of the save at the end of every drop, on the device's file store:
// the record built from the live game and the snapshot handed to the store's writer thread.
// "files_per_save" is the share of those saves that the writer put on disk (the others were
// superseded while it wrote); "flush_ms" the time the writer then needs to catch up.
//
// The game's record stored beside it, at a save of a long game (LONG_GAME_DROPS drops): written
// whole, as every save once did, against the text kept from the save before with what the drop
// added appended (RecordLineWriter, what the save does); and the store's part of that save.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/scenes/Content.h"
#include "engine/core/Random.h"
#include "play/BoardMask.h"
#include "records/RecordText.h"
#include "rules/RecordLineWriter.h"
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

constexpr int kLongGameDrops = 15'000;
constexpr int kSavesMeasured = 2'000;  // each adds a drop: the record grows by a few per cent
constexpr uint32_t kLongGameSeed = 7;
constexpr int kShapeIds = 40;       // shape numbers as the catalogues give them
constexpr int kShapeIdBase = 100;
constexpr int kMostTicksBetween = 400;

// One more drop, as a player's: a container, a cell, the shape and some ticks since the last.
void AddDrop(game::GameRecord& record, engine::Random& random) {
    game::RecordAction drop;
    drop.container = random.Range(0, 3);
    drop.row = random.Range(0, game::BoardMask::ROWS);
    drop.column = random.Range(0, game::BoardMask::COLUMNS);
    drop.shape = kShapeIdBase + random.Range(0, kShapeIds);
    record.ticks += random.Range(0, kMostTicksBetween);
    drop.ticks = record.ticks;
    record.actions.push_back(drop);
    ++record.moves;
    record.score += random.Range(0, 40);
}

game::GameRecord LongGame(engine::Random& random) {
    game::GameRecord record;
    record.seed = kLongGameSeed;
    for (int i = 0; i < kLongGameDrops; ++i) AddDrop(record, random);
    return record;
}

template <class Write>
void SaveLongRecord(benchmark::State& state, Write write) {
    engine::Random random(kLongGameSeed);
    game::GameRecord record = LongGame(random);
    size_t bytes = write(record).size();
    for (auto _ : state) {
        AddDrop(record, random);
        std::string text = write(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["record_kb"] = static_cast<double>(bytes) / 1000;
}

void BM_SaveLongRecord_WholeRewrite(benchmark::State& state) {
    SaveLongRecord(state, [](const game::GameRecord& record) { return game::RecordText::Write(record); });
}
BENCHMARK(BM_SaveLongRecord_WholeRewrite)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);

void BM_SaveLongRecord_Appended(benchmark::State& state) {
    game::RecordLineWriter writer;
    SaveLongRecord(state, [&writer](const game::GameRecord& record) { return writer.Text(record); });
}
BENCHMARK(BM_SaveLongRecord_Appended)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);

// What the save then costs the game's thread for the long record on the device's file store: the
// text set under its key and the snapshot handed to the writer thread (the same before and after).
void BM_SaveLongRecord_StoreHandOver(benchmark::State& state) {
    const std::string home = bench::MakeTempHome("bench_save_long");
    if (home.empty()) return state.SkipWithError("no temporary folder");
    {
        engine::FilePreferenceStore store(home + "/prefs.xml");
        engine::Random random(kLongGameSeed);
        game::GameRecord record = LongGame(random);
        game::RecordLineWriter writer;
        for (auto _ : state) {
            state.PauseTiming();
            AddDrop(record, random);
            const std::string text = writer.Text(record);
            state.ResumeTiming();
            store.SetString("GameProgressCLASSICRecord", text);
            store.Save();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_SaveLongRecord_StoreHandOver)->Iterations(kSavesMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunGameBenchmarks(argc, argv); }
