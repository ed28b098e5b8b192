/*
 * Builds one row of rules per mode on the first lookup and hands out const references to that
 * shared table. Row starts from the member defaults and sets only what a mode changes, so a new
 * default reaches each mode that does not override it.
 */
#include "play/ModeRules.h"

#include <array>

namespace game {
namespace {

ModeRules Row(GameMode mode) {
    ModeRules r;
    r.mode = mode;
    // The member defaults to null, so it is set before the switch; only TUTORIAL replaces it.
    r.catalogue = &ShapeTable::Normal();
    switch (mode) {
        case GameMode::CLASSIC:
            break;
        case GameMode::TIMED:
            r.clock = true;
            break;
        case GameMode::BLAST:
            r.bombs = true;
            break;
        case GameMode::ADVANCE:
            r.levels = true;
            break;
        case GameMode::CHALLENGE:
            r.bombs = true;
            r.clock = true;
            break;
        case GameMode::TUTORIAL:
            r.keepsScore = false;
            r.coinsPerClear = false;
            r.containers = 1;
            r.catalogue = &ShapeTable::Tutorial();
            r.tutorialBoard = true;
            break;
    }
    return r;
}

}  // namespace

const ModeRules& ModeRules::For(GameMode mode) {
    // Rows are found by their distance from CLASSIC, so this order must match the enum's values.
    static const std::array<ModeRules, 6> rows = {Row(GameMode::CLASSIC), Row(GameMode::TIMED),
                                                  Row(GameMode::BLAST),   Row(GameMode::ADVANCE),
                                                  Row(GameMode::CHALLENGE), Row(GameMode::TUTORIAL)};
    const int index = static_cast<int>(mode) - static_cast<int>(GameMode::CLASSIC);
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index] : rows[0];
}

bool BombRules::HasBombs(GameMode mode) { return ModeRules::For(mode).bombs; }

}  // namespace game
