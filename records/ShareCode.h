#pragma once
// A record as a short code a player can paste or put in a link: the record packed into bytes
// (whole numbers as variable-length groups of seven bits, a drop's container and cell in two
// bytes, the time as the ticks since the action before), a check sum, then URL-safe base64
// without padding; a link carries it after "#replay=". The drops' shape ids are left out (a
// replay finds them). A code that does not decode gives a message saying why, never a record in
// part.
#include <optional>
#include <string>
#include <string_view>

#include "records/GameRecord.h"

namespace game {

class ShareCode {
public:
    // The first byte of every code: the packing's version.
    static constexpr int VERSION = 1;
    // Longer codes are refused before they are decoded.
    static constexpr size_t MAX_CODE_CHARS = 2u << 20;

    // What a browser link carries the code after ("...#replay=<code>").
    static constexpr std::string_view LINK_MARK = "#replay=";

    static std::string Encode(const GameRecord& record);
    // The code alone, or a whole link: what follows its LINK_MARK is decoded.
    static std::optional<GameRecord> Decode(std::string_view code, std::string& error);
};

}  // namespace game
