#pragma once
// Whether the picture may differ from the last one drawn. Every setter of something drawn (a
// transform, colour, sprite, text, fill, active or enabled state, the tree itself) marks it when
// the value really changes; the frame loop draws and presents only marked frames, then clears it.
namespace engine {

class Redraw {
public:
    static void Mark() { pending_ = true; }
    static bool pending() { return pending_; }
    static void Clear() { pending_ = false; }

private:
    // Set at start-up, so the first frame always draws.
    static inline bool pending_ = true;
};

}  // namespace engine
