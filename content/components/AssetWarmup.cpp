#include "content/components/AssetWarmup.h"

#include <chrono>
#include <future>
#include <vector>

#include "content/art/Icons.h"
#include "content/art/SpriteFactory.h"
#include "content/sound/SoundFactory.h"
#include "content/art/Themes.h"

namespace content {

namespace {
// Kept for the program's life: a future's destructor would wait for its task.
std::vector<std::future<void>>& Tasks() {
    static std::vector<std::future<void>> tasks;
    return tasks;
}
}  // namespace

void AssetWarmup::Start() {
    auto& tasks = Tasks();
    if (!tasks.empty()) return;
    tasks.push_back(std::async(std::launch::async, [] { Themes::All(); }));
    tasks.push_back(std::async(std::launch::async, [] { Icons::Get(Icon::Pause); }));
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
    for (const auto& t : Tasks())
        if (t.valid() && t.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return true;
}

}  // namespace content
