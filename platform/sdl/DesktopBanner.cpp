/*
 * Keeps a banner's requested state without displaying anything: LoadAd only counts, and the load
 * callback is stored but not called here.
 */
#include "platform/sdl/DesktopBanner.h"

namespace sdl {

DesktopBanner::DesktopBanner(std::string adUnitId, engine::AdSize size, engine::AdPosition position)
    : adUnitId(std::move(adUnitId)), size(size), position(position) {}

void DesktopBanner::LoadAd() { ++loadCalls; }
void DesktopBanner::Show() { shown_ = true; }
void DesktopBanner::Hide() { shown_ = false; }
void DesktopBanner::OnAdLoaded(std::function<void()> fn) { onLoaded_ = std::move(fn); }
bool DesktopBanner::isShown() const { return shown_; }

}  // namespace sdl
