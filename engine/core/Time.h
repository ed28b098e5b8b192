#pragma once
// Game time. Advances by the frame's duration at the start of each frame.
namespace engine {

struct Time {
    static double time();       // seconds of game time since the engine started
    static float deltaTime();   // duration of the current frame
    static long frameCount();   // frames started so far
    // Sub-frame tolerance used by every "has time reached t" test, so that 12 frames of 1/60 s
    // reach 0.2 s exactly.
    static constexpr double kEpsilon = 1e-5;
};

}  // namespace engine
