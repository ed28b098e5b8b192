#include "services/GooglePlayManager.h"

namespace game {

// No game-services platform is linked; these are the points where one would be called.
void GooglePlayManager::OnLogin() {}
void GooglePlayManager::OnLogOut() {}
void GooglePlayManager::OnShowLeaderBoard() {}
void GooglePlayManager::OnAddScoreToLeaderBorad(RankType type, int value) { SetRank(type, value); }
void GooglePlayManager::OnShowAchievement() {}
void GooglePlayManager::OnAddAchievement() {}
void GooglePlayManager::OnEnable() {}
void GooglePlayManager::SetRank(RankType, int) {}

}  // namespace game
