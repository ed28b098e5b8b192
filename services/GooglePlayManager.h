#pragma once
// Hooks for a game-services platform (sign-in, leaderboards, achievements). The game ships without
// such a platform, so every hook is intentionally empty and nothing calls them yet.
#include "frame/Singleton.h"
#include "services/RankType.h"

namespace game {

class GooglePlayManager : public Singleton<GooglePlayManager> {
public:
    void OnLogin();
    void OnLogOut();
    void OnShowLeaderBoard();
    void OnAddScoreToLeaderBorad(RankType type, int value);
    void OnShowAchievement();
    void OnAddAchievement();

    void OnEnable() override;

private:
    void SetRank(RankType type, int value);
};

}  // namespace game
