/*
 * Keeps named texts in one process-wide map; a lookup returns a copy, which outlives later
 * changes.
 */
#include "engine/services/Resources.h"

#include <map>

namespace engine {
namespace {
// Built on first call, so static initialisers elsewhere can already register.
std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}
}  // namespace

void Resources::RegisterText(const std::string& name, std::string text) { Texts()[name] = std::move(text); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto it = Texts().find(name);
    if (it == Texts().end()) return std::nullopt;
    return it->second;
}

void Resources::Clear() { Texts().clear(); }

}  // namespace engine
