#pragma once
// Starts generating the sprites and sounds on worker threads at registration, so that they are
// ready (or nearly) when the main scene is built. Generation is pure computation into the
// factories' thread-safe one-time caches; whoever asks first simply waits for the result.
namespace content {

class AssetWarmup {
public:
    // Safe to call more than once; only the first call starts anything.
    static void Start();
};

}  // namespace content
