#include "content/components/AssetWarmup.h"

#include <chrono>
#include <future>
#include <iterator>
#include <vector>

#include "content/art/Icons.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/sound/SoundFactory.h"
#include "content/art/Themes.h"

namespace content {

namespace {
// Kept for the program's life: a future's destructor would wait for its task.
std::vector<std::future<void>>& Tasks() {
    static std::vector<std::future<void>> tasks;
    return tasks;
}

// Without threads: the sounds in the order they are made, one per SoundsReady() call.
using SoundMaker = engine::AudioClipPtr (*)();
constexpr SoundMaker kSounds[] = {
    &SoundFactory::Click,     &SoundFactory::Pick,      &SoundFactory::Drop,    &SoundFactory::Break,
    &SoundFactory::GameOver,  &SoundFactory::GainScore, &SoundFactory::NewRecord, &SoundFactory::Refresh,
    &SoundFactory::Music,
};
bool gStepwise = false;
size_t gNextSound = 0;
}  // namespace

void AssetWarmup::StartStepwise() { gStepwise = true; }

void AssetWarmup::Start() {
    auto& tasks = Tasks();
    if (!tasks.empty()) return;
    // First what the main menu shows (the backdrop comes with the board frame below).
    tasks.push_back(std::async(std::launch::async, [] { ScreensBuilder::MainMenuArt(); }));
    tasks.push_back(std::async(std::launch::async, [] { Themes::All(); }));
    tasks.push_back(std::async(std::launch::async, [] {
        for (int i = 0; i < kIconCount; ++i) Icons::Get(static_cast<Icon>(i));
    }));
    tasks.push_back(std::async(std::launch::async, [] {
        SpriteFactory::Backdrop();
        SpriteFactory::BoardFrame();
        SpriteFactory::Dot();
    }));
    // The sounds last: the main menu does not need them (see DeferredSounds).
    tasks.push_back(std::async(std::launch::async, [] { SoundFactory::Music(); }));
    tasks.push_back(std::async(std::launch::async, [] {
        SoundFactory::Click();
        SoundFactory::Pick();
        SoundFactory::Drop();
        SoundFactory::Break();
        SoundFactory::GameOver();
        SoundFactory::GainScore();
        SoundFactory::NewRecord();
        SoundFactory::Refresh();
    }));
}

bool AssetWarmup::SoundsReady() {
    if (gStepwise) {
        if (gNextSound == std::size(kSounds)) return true;
        kSounds[gNextSound++]();
        return false;
    }
    for (const auto& t : Tasks())
        if (t.valid() && t.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return true;
}

}  // namespace content
