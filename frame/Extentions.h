#pragma once
// Small text and list utilities.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "play/Shuffle.h"

namespace game {

struct Extentions {
    // `s` read as a decimal 32-bit whole number (surrounding white space and one sign allowed);
    // `defaultResult` when `s` is absent, empty, not such a number or out of range.
    static int TryParseInt(const std::optional<std::string>& s, int defaultResult);
    // The strict form: nullopt wherever TryParseInt would fall back to its default.
    static std::optional<int> ParseInt(const std::string& s);

    // The pieces between the separators; an empty piece still counts ("" gives one piece).
    static std::vector<std::string> Split(const std::string& text, char separator);

    // Fisher-Yates from the end towards the start, with a freshly seeded generator per call.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random random;
        Shuffle(list, random);
    }
    // The same walk with the caller's generator (the balance simulator seeds its own per game).
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) { ShuffleList(list, random); }
};

}  // namespace game
