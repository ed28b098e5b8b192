#include "engine/core/Template.h"

#include <map>
#include <memory>

namespace engine {

namespace {
// Never freed: game fields hold `const Template*` for the whole program.
std::map<std::string, std::unique_ptr<Template>>& registry() {
    static auto* r = new std::map<std::string, std::unique_ptr<Template>>;
    return *r;
}
}  // namespace

const Template* Templates::Register(std::string path, std::function<void(GameObject&)> build) {
    auto& r = registry();
    auto it = r.find(path);
    if (it != r.end()) {
        // Registering again replaces the build but keeps the address others may hold.
        it->second->build = std::move(build);
        return it->second.get();
    }
    auto t = std::make_unique<Template>(Template{path, std::move(build)});
    const Template* raw = t.get();
    r.emplace(std::move(path), std::move(t));
    return raw;
}

const Template* Templates::Find(const std::string& path) {
    auto& r = registry();
    auto it = r.find(path);
    return it == r.end() ? nullptr : it->second.get();
}

void Templates::Clear() { registry().clear(); }

}  // namespace engine
