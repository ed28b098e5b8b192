#include "content/components/AssetWarmup.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include "content/art/Icons.h"
#include "content/art/SpriteFactory.h"
#include "content/art/Themes.h"
#include "content/scenes/RecordScreensBuilder.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/sound/SoundFactory.h"

namespace content {

namespace {
using Job = std::function<void()>;

// The sounds in the order they are made; the music loop, the longest job, first of them.
using SoundMaker = engine::AudioClipPtr (*)();
constexpr SoundMaker kSounds[] = {
    &SoundFactory::Music,    &SoundFactory::Click,     &SoundFactory::Pick,      &SoundFactory::Drop,
    &SoundFactory::Break,    &SoundFactory::GameOver,  &SoundFactory::GainScore, &SoundFactory::NewRecord,
    &SoundFactory::Refresh,
    // Only the play screen's feedback plays these, never the menu.
    +[] { return SoundFactory::Chime(2); }, +[] { return SoundFactory::Chime(3); },
    +[] { return SoundFactory::Chime(4); }, &SoundFactory::Tick, &SoundFactory::BombBurst,
    &SoundFactory::Misfit,
};

// Every job, in the order it is wanted: the main menu's art, the rest of the art, the sounds.
// Never freed, like the factories' caches: a worker may still be reading it while the program's
// statics are destroyed at exit.
std::vector<Job>& Jobs() {
    static auto* jobs = new std::vector<Job>;
    return *jobs;
}
std::atomic<size_t> gNextJob{0};
std::atomic<size_t> gJobsDone{0};

void Work() {
    const std::vector<Job>& jobs = Jobs();
    for (size_t i; (i = gNextJob.fetch_add(1)) < jobs.size();) {
        jobs[i]();
        gJobsDone.fetch_add(1, std::memory_order_release);
    }
}

// Kept for the program's life: a future's destructor waits for its worker.
std::vector<std::future<void>>& Workers() {
    static std::vector<std::future<void>> workers;
    return workers;
}

constexpr unsigned kMaxWorkers = 6;

bool gStepwise = false;
size_t gNextSound = 0;
size_t gNextArt = 0;
size_t gNextMenuArt = 0;
size_t gPopupArtJobs = 0;  // the first art jobs: the icons and the pop-ups' faces

// How long one call of the stepwise work may go on starting pieces: a piece once begun runs to
// its end, so a call lasts this plus the last piece at most. The splash's frames do nothing
// else (the page runs them back to back, without waiting for the screen); the menu's frames also
// draw, and the browser counts a task over 50 ms as long. Both stay well under that on a phone
// four times slower than a desktop: a page audit measures tasks at full speed and counts each
// four times over, so a budget counts four times over there too.
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kSplashStepBudget{6};
constexpr std::chrono::milliseconds kMenuStepBudget{4};

// Runs `step` (false: more to do) until it is done or `budget` has gone by; at least once.
template <typename Step>
bool WithinBudget(std::chrono::milliseconds budget, Step step) {
    const Clock::time_point end = Clock::now() + budget;
    for (;;) {
        if (step()) return true;
        if (Clock::now() >= end) return false;
    }
}

// The art beyond the main menu's, one piece a job, a theme at a time. A job returns false while
// its piece needs more calls (the board's frame, made a band of rows a call).
using ArtJob = std::function<bool()>;
std::vector<ArtJob>& ArtJobs() {
    static auto* jobs = new std::vector<ArtJob>;
    return *jobs;
}
// The faces of the pop-ups and record screens built after the menu, made ahead of them.
std::vector<ScreensBuilder::ArtMaker> PopupArt() {
    std::vector<ScreensBuilder::ArtMaker> all;
    for (const auto& list : {ScreensBuilder::ModePanelArt(), ScreensBuilder::PopupArt(), RecordScreensBuilder::Art()})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace

void AssetWarmup::StartStepwise() {
    if (gStepwise) return;
    gStepwise = true;
    std::vector<ArtJob>& jobs = ArtJobs();
    // The icons and the pop-ups' faces first: the hidden screens built after the menu show them
    // (StepPopupArt).
    for (int i = 0; i < kIconCount; ++i)
        jobs.push_back([i] {
            Icons::Get(static_cast<Icon>(i));
            return true;
        });
    for (ScreensBuilder::ArtMaker make : PopupArt())
        jobs.push_back([make] {
            make();
            return true;
        });
    gPopupArtJobs = jobs.size();
    jobs.push_back(&SpriteFactory::BoardFrameStep);
    jobs.push_back([] {
        SpriteFactory::Dot();
        return true;
    });
    // The first theme's sprites are held for good; another theme is made when a play screen shows it.
    jobs.push_back([] {
        Themes::Group(0);
        return true;
    });
    jobs.push_back([] {
        Themes::Bomb(0);
        return true;
    });
}

bool AssetWarmup::Stepwise() { return gStepwise; }

bool AssetWarmup::StepMenuArt() {
    if (!gStepwise) return true;
    // The menu's backdrop is drawn in its first frame too.
    static const std::vector<ScreensBuilder::ArtMaker> art = [] {
        std::vector<ScreensBuilder::ArtMaker> all = ScreensBuilder::MainMenuArt();
        all.push_back([] { return SpriteFactory::Backdrop(); });
        return all;
    }();
    return WithinBudget(kSplashStepBudget, [] {
        // The first theme (the menu shows its block) a sprite a call first: made whole, it
        // would be the longest piece of the menu's art.
        if (!Themes::GroupStep(0)) return false;
        if (gNextMenuArt < art.size()) art[gNextMenuArt++]();
        return gNextMenuArt == art.size();
    });
}

bool AssetWarmup::StepArt() {
    if (!gStepwise) return true;
    return WithinBudget(kMenuStepBudget, [] {
        const std::vector<ArtJob>& jobs = ArtJobs();
        if (gNextArt < jobs.size() && jobs[gNextArt]()) ++gNextArt;
        return gNextArt == jobs.size();
    });
}

bool AssetWarmup::StepPopupArt() {
    if (!gStepwise) return true;
    if (gNextArt >= gPopupArtJobs) return true;
    return WithinBudget(kMenuStepBudget, [] {
        if (ArtJobs()[gNextArt]()) ++gNextArt;
        return gNextArt >= gPopupArtJobs;
    });
}

void AssetWarmup::Start() {
    if (!Workers().empty()) return;
    std::vector<Job>& jobs = Jobs();
    // A worker that finds the menu's art made by another waits for nothing: each maker is
    // one-time or shared through its factory's cache.
    for (ScreensBuilder::ArtMaker make : ScreensBuilder::MainMenuArt()) jobs.push_back([make] { make(); });
    jobs.push_back([] { SpriteFactory::Backdrop(); });
    jobs.push_back([] { SpriteFactory::BoardFrame(); });
    jobs.push_back([] { SpriteFactory::Dot(); });
    jobs.push_back([] { Themes::Group(0); });
    jobs.push_back([] { Themes::Bomb(0); });
    for (int i = 0; i < kIconCount; ++i) jobs.push_back([i] { Icons::Get(static_cast<Icon>(i)); });
    for (ScreensBuilder::ArtMaker make : PopupArt()) jobs.push_back([make] { make(); });
    for (SoundMaker make : kSounds) jobs.push_back([make] { make(); });
    const unsigned hardware = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(hardware - 1, kMaxWorkers); ++i)
        Workers().push_back(std::async(std::launch::async, Work));
}

bool AssetWarmup::SoundsReady() {
    if (gStepwise) {
        if (gNextSound == std::size(kSounds)) return true;
        // After the art: the frames that build the hidden screens carry enough already.
        if (gNextArt < ArtJobs().size()) return false;
        WithinBudget(kMenuStepBudget, [] {
            // The music loop, the longest by far, is made over several steps of its own.
            if (kSounds[gNextSound] == &SoundFactory::Music) {
                if (SoundFactory::MakeMusicStep()) ++gNextSound;
            } else {
                kSounds[gNextSound++]();
            }
            return gNextSound == std::size(kSounds);
        });
        return false;  // what was made is handed over at the next call
    }
    return gJobsDone.load(std::memory_order_acquire) == Jobs().size();
}

}  // namespace content
