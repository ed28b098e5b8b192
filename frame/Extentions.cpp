/*
 * Reads whole numbers strictly and splits text. TryParseInt only swaps ParseInt's nullopt for the
 * caller's default, so both accept the same input.
 */
#include "frame/Extentions.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace game {
namespace {
// The cast matters: std::isspace is undefined for a negative char other than EOF.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int> Extentions::ParseInt(const std::string& s) {
    size_t i = 0, end = s.size();
    while (i < end && IsSpace(s[i])) ++i;
    while (end > i && IsSpace(s[end - 1])) --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == end) return std::nullopt;
    int64_t value = 0;
    // Digits gather as a positive magnitude, so a minus sign allows one more: 2147483648 against
    // 2147483647.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (; i < end; ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // Checked at each digit, so value stays far inside int64_t however long the text is.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

std::vector<std::string> Extentions::Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // With no separator left, at - start overshoots and substr stops at the end; "a," split at
        // ',' gives "a" and "".
        pieces.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

int Extentions::TryParseInt(const std::optional<std::string>& s, int defaultResult) {
    if (!s) return defaultResult;
    return ParseInt(*s).value_or(defaultResult);
}

}  // namespace game
