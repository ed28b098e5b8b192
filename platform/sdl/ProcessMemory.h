#pragma once
// How the desktop program asks the C library to hand memory back: called first thing in main,
// before any thread starts.
namespace sdl {

class ProcessMemory {
public:
    // With glibc: one heap for every thread, and large blocks (pictures, rasters, sound) that the
    // heap has no free room for mapped on their own, so that what is freed leaves the process
    // instead of staying resident in a thread's arena or in the main heap's free lists. Nothing
    // elsewhere.
    static void KeepResidentSmall();

    // Blocks of at least this many bytes are mapped on their own, held there instead of rising
    // after the first such block is freed. Above the warm-up's rasters of icons, tiles and
    // panels, which it makes and frees by the dozen: mapped each anew (glibc's start value of
    // 128 KiB) they cost page faults and unmappings while the workers run, and the main menu
    // showed some 15 ms later for no less memory. The board's raster, the music's and the
    // pictures of the screen's size are larger.
    static constexpr int kMapThreshold = 512 * 1024;
    // The warm-up's workers and the main thread share this many heaps.
    static constexpr int kArenas = 1;
};

}  // namespace sdl
