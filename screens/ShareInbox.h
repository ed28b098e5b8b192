#pragma once
// Where a shared game's code comes in from outside the game: the desktop's clipboard (the program
// sets readClipboard to SDL's), and in the browser a "#replay=CODE" link the page was opened with
// (the program puts it in startCode before the menu starts, which then opens its review).
// Unset, there is no clipboard to read and no code at start.
#include <functional>
#include <optional>
#include <string>

#include "records/GameRecord.h"

namespace game {

struct ShareInbox {
    static constexpr const char* NO_CLIPBOARD_MESSAGE = "No clipboard to read a code from";
    static constexpr const char* EMPTY_CLIPBOARD_MESSAGE = "Copy a game's code first, then paste it here";
    static constexpr const char* BAD_CODE_PREFIX = "Not a game code: ";

    static inline std::function<std::string()> readClipboard;
    static inline std::string startCode;

    // The game of `code`, or nullopt with the message the player is shown.
    static std::optional<GameRecord> Decode(const std::string& code, std::string& message);
    // The game of the code on the clipboard, or nullopt with the message the player is shown.
    static std::optional<GameRecord> FromClipboard(std::string& message);
};

}  // namespace game
