#include "content/components/AssetWarmup.h"

#include <future>
#include <vector>

#include "content/art/Icons.h"
#include "content/sound/SoundFactory.h"
#include "content/art/Themes.h"

namespace content {

void AssetWarmup::Start() {
    // Kept for the program's life: a future's destructor would wait for its task.
    static std::vector<std::future<void>> tasks;
    if (!tasks.empty()) return;
    tasks.push_back(std::async(std::launch::async, [] { SoundFactory::Music(); }));
    tasks.push_back(std::async(std::launch::async, [] { Themes::All(); }));
    tasks.push_back(std::async(std::launch::async, [] {
        Icons::Get(Icon::Pause);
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

}  // namespace content
