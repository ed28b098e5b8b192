#pragma once
// Swaps the build of a registered template for the life of the guard, then puts the real one
// back. Game tests register the real content before any test runs, so there is always one to
// restore.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace testkit {

class TemplateOverride {
public:
    TemplateOverride(const std::string& path, std::function<void(engine::GameObject&)> build) : path_(path) {
        if (const engine::Template* old = engine::Templates::Find(path)) previous_ = old->build;
        engine::Templates::Register(path, std::move(build));
    }
    ~TemplateOverride() {
        if (previous_) engine::Templates::Register(path_, previous_);
    }
    TemplateOverride(const TemplateOverride&) = delete;
    TemplateOverride& operator=(const TemplateOverride&) = delete;

private:
    std::string path_;
    std::function<void(engine::GameObject&)> previous_;
};

}  // namespace testkit
