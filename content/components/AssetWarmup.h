#pragma once
// Starts generating the sprites and sounds on worker threads at registration, so that they are
// ready (or nearly) when the main scene is built. Generation is pure computation into the
// factories' thread-safe one-time caches; whoever asks first simply waits for the result. The
// caches are never freed and the program waits for the tasks when it exits, so an early exit (a
// test binary that only lists its tests) is safe.
namespace content {

class AssetWarmup {
public:
    // Safe to call more than once; only the first call starts anything.
    static void Start();
};

}  // namespace content
