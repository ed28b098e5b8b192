/*
 * Draws one progress line over itself with carriage returns, under a lock shared by the workers,
 * and wipes it at the end.
 */
#include "app/sim/SimProgress.h"

#include <unistd.h>

namespace sim {

SimProgress::SimProgress(std::FILE* out, bool enabled)
    : out_(out), enabled_(enabled && isatty(fileno(out))), start_(std::chrono::steady_clock::now()) {}

void SimProgress::GameDone(const std::string& mode, int done, int total) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // The game that completes the total skips the time limit, so the line does not stop short of
    // 100%.
    if (done < total && std::chrono::duration<double>(now - lastDraw_).count() < REDRAW_SECONDS) return;
    lastDraw_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    std::fprintf(out_, "\r%-10s %6d / %d games  %5.1f%%  %6.1f s", mode.c_str(), done, total, 100.0 * done / total,
                 elapsed);
    std::fflush(out_);
    drawn_ = true;
}

void SimProgress::Finish() {
    if (!enabled_ || !drawn_) return;
    // Blanks the line, then returns to its start.
    std::fprintf(out_, "\r%60s\r", "");
    std::fflush(out_);
}

}  // namespace sim
