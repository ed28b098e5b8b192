#pragma once
// The game's colours: a deep navy backdrop, a light board, calm saturated accents.
#include "engine/core/Math.h"

namespace content::palette {

using engine::Color;

constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Backdrop (vertical gradient) and surfaces.
inline constexpr Color kBackgroundTop = Rgb(24, 36, 66);
inline constexpr Color kBackgroundBottom = Rgb(11, 18, 36);
inline constexpr Color kPanel = Rgb(34, 49, 84);
inline constexpr Color kPanelBorder = Rgb(58, 78, 122);
inline constexpr Color kPanelRaised = Rgb(46, 64, 106);

// The board: tiles in two tones, alternating by 3 x 3 area like a checkerboard, so the areas
// read at a glance; each tile has a rim of the grid-line colour, so the lines between cells
// stay visible on the smallest screens. A soft blue-grey frame; area seams a shade darker.
inline constexpr Color kBoardFrame = Rgb(196, 208, 228);
inline constexpr Color kBoardSeam = Rgb(138, 156, 190);
inline constexpr Color kBoardTile = Rgb(255, 255, 255);
inline constexpr Color kBoardTileShade = Rgb(244, 247, 252);
inline constexpr Color kBoardTileAlt = Rgb(216, 226, 243);
inline constexpr Color kBoardTileAltShade = Rgb(206, 217, 237);
inline constexpr Color kBoardGridLine = Rgb(170, 184, 210);

// Text.
inline constexpr Color kText = Rgb(245, 248, 255);
inline constexpr Color kTextMuted = Rgb(160, 176, 210);

// Accents.
inline constexpr Color kAccent = Rgb(88, 196, 140);       // play, confirm
inline constexpr Color kAccentDark = Rgb(52, 150, 102);
// The face of a confirming button or banner: the accent deep enough that white text on it keeps
// 4.5 : 1 (the bright accent stays for the countdown, drawn on the dark backdrop).
inline constexpr Color kConfirm = Rgb(22, 120, 76);
inline constexpr Color kConfirmDark = Rgb(12, 84, 52);
inline constexpr Color kWarm = Rgb(255, 190, 70);          // crown, coins, best score
inline constexpr Color kWarmDark = Rgb(214, 140, 30);
inline constexpr Color kDanger = Rgb(236, 96, 104);
inline constexpr Color kButton = Rgb(58, 84, 140);
inline constexpr Color kButtonDark = Rgb(40, 60, 104);

// The "+10" popup over the board: a deep amber that keeps 4.5 : 1 against both tile tones, in a
// cream outline that keeps it apart from dark blocks and the backdrop.
inline constexpr Color kScorePopup = Rgb(150, 58, 0);
inline constexpr Color kScorePopupOutline = Rgb(255, 244, 214);

// Overlays.
inline constexpr Color kDim = Rgb(4, 8, 18, 0.7f);
inline constexpr Color kFade = Rgb(8, 12, 24);

}  // namespace content::palette
