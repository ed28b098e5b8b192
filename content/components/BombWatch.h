#pragma once
// Makes the bombs of BLAST and CHALLENGE hard to miss, beside the rules: a new bomb drops onto
// its cell (its block comes down from larger), and a counter at BombRules::WARNING_COUNTER or
// less throbs once a second. Looks at the board each frame and changes no data of a cell: a bomb
// is new when a cell that was no bomb in the last frame is one; the bombs of a board that was
// built, resumed or put back by an undo are taken as they are, without the drop.
#include <vector>

#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace content {

class BombWatch : public engine::Component {
public:
    static constexpr float DROP_SCALE = 1.8f;  // a new bomb's block starts this large
    static constexpr float DROP_TIME = 0.35f;
    static constexpr float THROB = 0.3f;       // a warning counter's extra size at its largest

    // The throb of a warning counter at game time `t`: 0 to 1, once a second.
    static float Throb(double t);

    void Update() override;

private:
    std::vector<bool> wasBomb_;
    int movesSeen_ = -1;
};

}  // namespace content
