#pragma once
// Builds the screens that look back on finished games under the screens layer: the statistics,
// the daily challenge and the review. Each returns its screen's root, inactive.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace content {

class RecordScreensBuilder {
public:
    static engine::GameObject* StatsScreen(engine::GameObject* layer);
    static engine::GameObject* DailyScreen(engine::GameObject* layer);
    static engine::GameObject* ReviewScreen(engine::GameObject* layer);
    // What makes each sprite these screens show but the icons: a browser makes them with the
    // pop-ups' faces, over frames of their own before the screens after the menu are built.
    using ArtMaker = engine::SpritePtr (*)();
    static std::vector<ArtMaker> Art();
};

}  // namespace content
