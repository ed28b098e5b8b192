#pragma once
// The block themes. Each theme is a group of kSpritesPerTheme sprites in this order: the block,
// the clear mark (a cell that the held shape's drop would clear), the preview ghost, the empty
// tile and the greyed block (light and neutral: a greyed board is still a board of blocks). Theme kHighContrast tells blocks and marks apart by pattern (solid
// bevelled block against a striped, starred mark), not by colour alone.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace content {

class Themes {
public:
    static constexpr int kSpritesPerTheme = 5;
    enum Slot { kBlock = 0, kMark = 1, kGhost = 2, kTile = 3, kGrey = 4 };
    static constexpr int kHighContrast = 4;

    static int Count();
    static const std::string& Name(int theme);
    // The theme's five sprites, in slot order. A theme's sprites live while someone holds them
    // (theme 0's, the default and the main menu's, for the program's life), and are made again
    // when asked for after that: a play screen holds only the theme it shows.
    static std::vector<engine::SpritePtr> Group(int theme);
    // Makes Group(theme) over several calls, a sprite a call, for a caller without threads that
    // keeps its frames short (main thread only); true once the group is made (Group then returns
    // it at once).
    static bool GroupStep(int theme);
    // Every theme's group, one after the other (for tools and tests: the game holds one theme).
    static std::vector<engine::SpritePtr> All();
    // The bomb cell of a theme (its block carrying a bomb); held as its group is.
    static engine::SpritePtr Bomb(int theme);
    // The bomb cell of each theme, in theme order.
    static std::vector<engine::SpritePtr> Bombs();
    // The main colour of a theme's blocks (break effects are tinted with it).
    static engine::Color BlockColor(int theme);
    // The block colour of the theme a sprite belongs to (told by its name: no theme is made);
    // white for a sprite of no theme.
    static engine::Color ColorOf(const engine::SpritePtr& sprite);

    // The empty tiles are the same in every theme: tone 0 (the kTile slot of each group) and
    // tone 1, for the areas between, so the 3 x 3 areas alternate like a checkerboard.
    static constexpr int kTileTones = 2;
    static const engine::SpritePtr& Tile(int tone);
    // The tone of the tile under cell (row, column) of the 9 x 9 board.
    static int ToneOf(int row, int column);
};

}  // namespace content
