#pragma once
// One cell of the board, in four looks: empty, previewed under a dragged shape, filled, and being
// cleared. The root carries the base image, the drag ray's collider and this component; its first
// child is the fill image; in BLAST and CHALLENGE the fill image's first child holds the counter.
// Fields are read and written directly by the rules; the looks change only through the operations.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {

class Block : public Component {
public:
    // A bomb going off bursts with its own effect over this time (the cell keeps its size, so it
    // never covers its neighbours); the board greys after it.
    static constexpr float BOMB_BURST_TIME = 0.3f;
    // Raised by the cell whose bomb counter reaches exactly 0 (DecreaseCounter), after its burst
    // starts. The live GamePlay listens and starts the end sequence (OnBombCounterOver).
    static inline engine::Event<> OnBombWentOffEvent;
    // The theme's sprites of a filled cell, asked of the live BlockShapeSpawner (it owns the
    // theme, above the board) every time a cell shows a block: its block sprite and its bomb
    // sprite. Either stays null when there is no spawner or no such sprite.
    struct ThemeSprites {
        SpritePtr block;
        SpritePtr bomb;
    };
    static inline engine::Event<ThemeSprites&> OnAskThemeSpritesEvent;

    int rowID = 0;     // 0 = top row
    int columnID = 0;  // 0 = left column
    bool isFilled = false;
    Ref<Image> blockImage;  // the fill image
    int blockID = -1;       // ShapeID of the shape that filled (or previews) the cell; -1 empty
    int blockType = -1;     // colour type of that block; -1 exactly when empty and not previewed
    int areaNumber = 0;
    int bombCounter = 0;
    Ref<Text> txtCounter;  // only in BLAST and CHALLENGE
    bool isBomb = false;
    // The counter's colours (set in the scene): normal, and at BombRules::WARNING_COUNTER or less.
    Color counterColor = Color::white();
    Color counterWarningColor{1, 0.35f, 0.35f, 1};

    void Awake() override;
    // Finds the counter label in the modes that have one.
    void OnEnable() override;

    void SetHighlightImage(int _blockID, int _blockType);
    void StopHighlighting();
    void SetBlockImage(int _blockID, int _blockType);
    // The tip's look: the preview sprite at `alpha` on an empty cell; the cell's data stay empty.
    // StopHighlighting takes it off again.
    void ShowHintImage(float alpha);
    void ConvertToFilledBlock(int _blockID);
    // Empties the data at once and the looks over BLOCK_CLEAR_* seconds.
    void ClearBlock();
    // Empties data and looks at once.
    void BreakBlock();
    void SetAreaNumber(int number);
    void SetCounter(int counterValue);
    // Raises OnBombWentOffEvent when the counter reaches exactly 0.
    void DecreaseCounter();
    void RemoveCounter();
    // Turns the cell into a bomb: filled with the bomb sprite, its counter showing `counterValue`.
    void MakeBomb(int counterValue);
    // The sprite a filled cell shows in the current theme: the bomb sprite on a bomb.
    SpritePtr FilledSprite() const;

private:
    static ThemeSprites AskThemeSprites();
    Image* BaseImage() const;
    GameObject* FillObject() const;
    // A cell filled or previewed while its clear animation runs keeps its new look.
    void StopClearAnimation();
    void SetFillLook(SpritePtr sprite, float alpha);
    void ClearData();
    // Writes the counter and gives it the warning look when it is low.
    void ShowCounter();
};

}  // namespace game
