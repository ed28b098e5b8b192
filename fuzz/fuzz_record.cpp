// libFuzzer target: the saved-game reader of one mode (BP_FUZZ_MODE, one program per mode) on any
// bytes. A record it accepts must hold only what a game of that mode can resume from; nothing it
// reads may crash, leak or hit undefined behaviour (built with AddressSanitizer and UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "frame/Const.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"
#include "play/LevelRules.h"
#include "save/SessionRecordReader.h"
#include "score/ScoreManager.h"

namespace {

constexpr game::GameMode kMode = game::GameMode::BP_FUZZ_MODE;

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto data = game::SessionRecordReader::Read(text, kMode, "GameProgress");
    if (!data) return 0;
    Check(data->score >= 0 && data->score <= game::ScoreManager::MAX_SCORE);
    Check(data->movesCount >= 0 && data->movesCount <= game::GamePlay::MAX_MOVES);
    Check(data->totalRescueDone >= 0 && data->totalFreeRescueDone >= 0);
    Check(data->level == game::LevelRules::LevelForExp(data->exp) && data->exp >= 0);
    Check(data->remainingTime == game::PreviousSessionData::NO_REMAINING_TIME || data->remainingTime >= 0);
    if (game::BombRules::HasBombs(kMode)) Check(data->placedBombInfo.size() <= game::BombRules::MAX_BOMBS);
    for (size_t i = 0; i < data->placedBombInfo.size(); ++i) {
        const game::PlacedBomb& bomb = data->placedBombInfo[i];
        Check(bomb.rowID >= 0 && bomb.rowID < game::Const::BOARD_ROWS);
        Check(bomb.columnID >= 0 && bomb.columnID < game::Const::BOARD_COLUMNS);
        Check(bomb.bombCounter >= 1 && bomb.bombCounter <= game::BombRules::BOMB_START_COUNTER);
        for (size_t j = 0; j < i; ++j)
            Check(data->placedBombInfo[j].rowID != bomb.rowID || data->placedBombInfo[j].columnID != bomb.columnID);
    }
    return 0;
}
