#pragma once
// The tip: shows the move finder's best placement of a waiting shape. Its landing cells pulse in
// the preview sprite and the shape's container is highlighted for HINT_TIME seconds; any touch
// anywhere ends it sooner. Lives on the play screen; the tip button of GamePlayUI shows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/Const.h"
#include "frame/Prelude.h"
#include "play/MoveFinder.h"

namespace game {

class Block;

class TipHint : public Component {
public:
    static constexpr float HINT_TIME = 2.0f;
    static constexpr float PULSE_PERIOD = 0.8f;  // seconds of one pulse of the landing cells
    static constexpr float PULSE_MIN_ALPHA = 0.2f;
    static constexpr float PULSE_MAX_ALPHA = Const::BLOCK_HIGHLIGHT_ALPHA;
    // The search runs in the frame of the press: beyond this many leaves (a few milliseconds) it
    // looks two drops ahead instead of three.
    static constexpr int64_t SEARCH_LEAF_BUDGET = 500000;

    // --- set in the scene ---
    // One image per shape container, in the spawner's order, tinted while its shape is the tip.
    std::vector<Ref<Image>> containerHighlights;
    Color highlightColor = Color::white();

    // Finds the best placement and shows it; false (and nothing shown) when no waiting shape
    // fits anywhere. A tip already showing is replaced.
    bool Show();
    void Hide();
    bool isShowing() const { return showing_; }
    // The container of the shape shown, and the cells it would land on (empty when hidden).
    int container() const { return container_; }
    const std::vector<Ref<Block>>& cells() const { return cells_; }

    void Update() override;
    void OnDisable() override;

private:
    void Pulse();

    std::unique_ptr<MoveFinder> finder_;  // made on the first tip: its memo is large
    bool showing_ = false;
    float elapsed_ = 0;
    int container_ = -1;
    std::vector<Ref<Block>> cells_;
    Color containerColour_;  // the highlighted image's own colour, put back on Hide
};

}  // namespace game
