#pragma once
// A held shape over the board where it does not fit says so: its blocks take a red tint while its
// first block is over a cell that cannot take it, and let go there it slides home (the play rules
// send it) with a soft knock. On the play screen's root beside GamePlay; it reads the rules' held
// shape and preview each frame and changes nothing they keep.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/Prelude.h"

#include <vector>

namespace game {
class GamePlay;
class ShapeInfo;
}  // namespace game

namespace content {

class MisfitCue : public engine::Component {
public:
    // Multiplies the blocks' colour while the shape does not fit where it is held.
    static constexpr engine::Color TINT{1.0f, 0.5f, 0.5f, 1.0f};

    void Update() override;
    bool tinted() const { return !saved_.empty(); }

private:
    void Tint(game::ShapeInfo& shape);
    void Untint();

    engine::Ref<game::ShapeInfo> held_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Color>> saved_;  // colours before the tint
    bool misfit_ = false;  // in the last frame the shape was held
};

}  // namespace content
