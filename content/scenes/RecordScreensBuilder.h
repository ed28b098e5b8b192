#pragma once
// Builds the screens that look back on finished games under the screens layer: the statistics,
// the daily challenge and the review. Each returns its screen's root, inactive.
#include "engine/core/GameObject.h"

namespace content {

class RecordScreensBuilder {
public:
    static engine::GameObject* StatsScreen(engine::GameObject* layer);
    static engine::GameObject* DailyScreen(engine::GameObject* layer);
    static engine::GameObject* ReviewScreen(engine::GameObject* layer);
};

}  // namespace content
