#include "app/sim/SimModeRules.h"

namespace sim {
namespace {

class ClassicRules : public SimModeRules {
public:
    explicit ClassicRules(game::GameMode mode) : mode_(mode) {}
    game::GameMode mode() const override { return mode_; }

private:
    game::GameMode mode_;
};

}  // namespace

std::unique_ptr<SimModeRules> SimModeRules::For(game::GameMode mode, float /*secondsPerMove*/) {
    return std::make_unique<ClassicRules>(mode);
}

}  // namespace sim
