#include "content/components/LevelProgressBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "play/LevelRules.h"
#include "play/PlayConst.h"
#include "score/ScoreManager.h"

namespace content {

float LevelProgressBar::Progress(int level, int exp) {
    if (level >= game::PlayConst::LEVEL_MAX) return 1;
    const long long from = game::LevelRules::ExpForLevel(level), to = game::LevelRules::ExpForLevel(level + 1);
    if (to <= from) return 1;
    return std::clamp(static_cast<float>(exp - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

void LevelProgressBar::Start() {
    // A resumed game shows its progress at once.
    if (const game::ScoreManager* score = game::ScoreManager::Existing()) {
        level_ = score->Level;
        shown_ = Progress(score->Level, score->exp);
    }
    if (engine::Image* image = fill.get()) image->SetFillAmount(shown_);
}

void LevelProgressBar::Update() {
    const game::ScoreManager* score = game::ScoreManager::Existing();
    engine::Image* image = fill.get();
    if (!score || !image) return;
    if (score->Level != level_) {
        // A new level (or an undo back to an old one) starts the bar from its own beginning.
        level_ = score->Level;
        shown_ = 0;
    }
    const float target = Progress(score->Level, score->exp);
    const float step = FILL_SPEED * engine::Time::deltaTime();
    shown_ = target > shown_ ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    image->SetFillAmount(shown_);
}

}  // namespace content
