#pragma once
// Every layout number of the scene, in canvas units (portrait 720 x 1280 reference, origin at the
// centre, y up). Positions of anchored bars are measured from their anchor.
#include "engine/core/Math.h"

namespace content::layout {

using engine::Vector2;
using engine::Vector3;

// --- canvas and camera ---
inline constexpr Vector2 kReference{720, 1280};
inline constexpr float kMatchHeight = 1.0f;
inline constexpr float kCameraSize = 6.4f;
inline constexpr float kCameraZ = -10.0f;

// --- common anchors ---
inline constexpr Vector2 kAnchorTop{0.5f, 1.0f};
inline constexpr Vector2 kAnchorBottom{0.5f, 0.0f};

// --- board ---
inline constexpr int kBlockSpace = 2;
inline constexpr int kAreaSize = 3;
inline constexpr float kCellPitch = 80.0f;
inline constexpr float kBoardSide = 9 * 78.0f + 8 * kBlockSpace;  // 718
inline constexpr float kBoardFramePad = 14.0f;                    // frame around the cells
inline constexpr float kBoardScale = 0.92f;                        // 718 -> about 660 wide
inline constexpr Vector3 kBoardPosition{0, 122, 0};

// --- shape containers ---
inline constexpr int kContainerCount = 3;
inline constexpr float kContainerWidth = 224.0f;
inline constexpr float kContainerHeight = 196.0f;
inline constexpr float kContainerSpacing = 232.0f;
inline constexpr float kContainerY = -336.0f;
// A 5-long line (400 shape units) waits at 0.8 of this: 400 x 0.8 x 0.6 = 192 < 224.
inline constexpr float kContainerScale = 0.6f;
inline constexpr float kContainerRadius = 24.0f;
inline constexpr float kTipGlowBorder = 4.0f;  // the tip's highlight around a container
// A dragged shape's blocks match the board's cells.
inline constexpr float kDraggedShapeScale = kBoardScale / kContainerScale;

// --- top bar (anchored to the top) ---
inline constexpr float kTopBarHeight = 170.0f;
inline constexpr Vector3 kPauseButtonPos{-292, -76, 0};
// Every control is at least this high and wide: 48 CSS px (a thumb) on a 360 px wide phone,
// where the canvas's 720 units span 360 CSS px.
inline constexpr float kMinControlSide = 96.0f;
inline constexpr float kIconButtonSize = kMinControlSide;
inline constexpr Vector3 kScorePos{0, -88, 0};
inline constexpr Vector3 kTipButtonPos{-192, -76, 0};  // beside the pause button
inline constexpr int kScoreFontSize = 80;
// Clear of the tip button and the best score; a longer score is drawn smaller.
inline constexpr Vector2 kScoreSize{280, 100};
inline constexpr Vector3 kBestRowPos{262, -76, 0};  // crown over the best score
inline constexpr int kBestFontSize = 34;
inline constexpr float kCrownSize = 40.0f;
// The countdown of the timed modes, in the top bar's lower edge, measured from the bar's top.
inline constexpr Vector2 kTimeBarSize{440, 20};
inline constexpr Vector3 kTimeBarPos{-20, -150, 0};
inline constexpr float kTimeBarRadius = 10.0f;
inline constexpr int kTimeFontSize = 30;
inline constexpr Vector2 kTimeLabelSize{64, 40};
// The tutorial's hint line takes the countdown's place; its coins fly to the balance.
inline constexpr int kTutorialHintFontSize = 30;
inline constexpr Vector2 kTutorialHintSize{640, 44};
inline constexpr float kTutorialMarkerRadius = 14.0f;
inline constexpr int kRewardCoinCount = 5;
inline constexpr float kRewardCoinSide = 44.0f;

// --- bottom bar (anchored to the bottom, above the banner zone) ---
inline constexpr float kBannerHeight = 100.0f;
inline constexpr float kBottomBarHeight = 96.0f;
inline constexpr float kBottomBarY = kBannerHeight + kBottomBarHeight / 2;  // centre line
inline constexpr float kToolButtonWidth = 144.0f;
inline constexpr float kToolButtonHeight = kMinControlSide;
inline constexpr float kToolButtonSpacing = 170.0f;
inline constexpr int kPriceFontSize = 30;
// Width of one digit of the bold UI font, share of the font size (its digits share one width).
inline constexpr float kDigitAdvance = 0.7f;

// --- score popup ---
inline constexpr Vector2 kPopupSize{260, 90};
inline constexpr int kPopupFontSize = 64;
inline constexpr float kPopupOutline = 4.0f;

// --- menus ---
// The main menu's title: "BLOCK PUZZLE" is about 8.4 em wide, so this keeps it within 88 % of the
// narrowest canvas (720 units wide): side margins of 6 % or more on every aspect.
inline constexpr int kTitleFontSize = 72;
inline constexpr int kSubtitleFontSize = 34;
inline constexpr int kLabelFontSize = 36;
inline constexpr int kButtonFontSize = 40;
inline constexpr Vector2 kWideButton{420, 110};
inline constexpr Vector2 kModeButton{440, 96};
inline constexpr float kModeButtonPitch = 112.0f;
inline constexpr Vector2 kPopupWindow{600, 760};
// A pop-up's close button, in its top right corner.
inline constexpr Vector2 kCloseButton{kMinControlSide, kMinControlSide};
inline constexpr float kCloseButtonInset = 60.0f;  // from the window's right and top edges to its centre
inline constexpr Vector2 kGameOverWindow{600, 860};
inline constexpr float kCornerRadius = 28.0f;
inline constexpr float kButtonRadius = 22.0f;
inline constexpr float kPopupOpenScale = 0.8f;
inline constexpr float kPopupAnimTime = 0.25f;
inline constexpr float kDimAlpha = 0.7f;
// The menu's own panels hide the menu behind them: its logo and title would read through.
inline constexpr float kMenuDimAlpha = 0.94f;

}  // namespace content::layout
