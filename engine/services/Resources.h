#pragma once
// Game resources by name: text resources registered by content/ at start-up.
#include <optional>
#include <string>

namespace engine {

struct Resources {
    static void RegisterText(const std::string& name, std::string text);
    static std::optional<std::string> LoadText(const std::string& name);
    static void Clear();
};

}  // namespace engine
