#pragma once
// Leaderboard kinds of the game-services hooks.
namespace game {

enum class RankType : int { NONE = -1, LEVEL = 0, SCORE = 1 };

}  // namespace game
