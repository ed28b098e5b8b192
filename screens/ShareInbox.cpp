#include "screens/ShareInbox.h"

#include <string_view>

#include "records/ShareCode.h"

namespace game {

std::optional<GameRecord> ShareInbox::Decode(const std::string& code, std::string& message) {
    std::string error;
    std::optional<GameRecord> record = ShareCode::Decode(code, error);
    if (record) return record;
    // The reader names itself; the player is told what is wrong with the code alone.
    const std::string_view own = "share code: ";
    message = BAD_CODE_PREFIX + (error.rfind(own, 0) == 0 ? error.substr(own.size()) : error);
    return record;
}

std::optional<GameRecord> ShareInbox::FromClipboard(std::string& message) {
    if (!readClipboard) {
        message = NO_CLIPBOARD_MESSAGE;
        return std::nullopt;
    }
    std::string text = readClipboard();
    // A code copied from a chat often brings a line break or spaces along.
    const size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.empty()) {
        message = EMPTY_CLIPBOARD_MESSAGE;
        return std::nullopt;
    }
    return Decode(text, message);
}

}  // namespace game
