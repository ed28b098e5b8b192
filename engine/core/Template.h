#pragma once
// An object template: a named function that builds an object tree under a fresh root. Templates
// are registered once by path (content/ does it at start-up) and live for the whole program, so
// game fields may hold `const Template*`.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string path;
    // Fills the root (already named after the path's last segment): children, components, fields.
    // Components added here wake only after build returns (see Component.h).
    std::function<void(GameObject& root)> build;
};

class Templates {
public:
    static const Template* Register(std::string path, std::function<void(GameObject&)> build);
    static const Template* Find(const std::string& path);  // null when unknown
    static void Clear();
};

}  // namespace engine
