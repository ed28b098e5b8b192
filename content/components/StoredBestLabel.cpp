/*
 * Reads the mode's best score from the preferences at each enabling; with nothing stored it shows
 * 0.
 */
#include "content/components/StoredBestLabel.h"

#include <string>

#include "engine/services/Preferences.h"
#include "score/ScoreManager.h"

namespace content {

void StoredBestLabel::OnEnable() {
    if (engine::Text* text = label.get())
        text->SetText(std::to_string(engine::PlayerPrefs::GetInt(game::ScoreManager::BestScoreKey(mode), 0)));
}

}  // namespace content
