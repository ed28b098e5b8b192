/*
 * Switches a board cell between its looks while keeping its data in step. Showing a block stops
 * any clear tweens, writes the data, asks for the theme's sprites through an event and sets
 * sprite, alpha and scale together. Clearing runs the other way: the data empty at once while
 * tweens on the fill and base images finish the look. Bombs add a counter on the fill image's
 * child, which is looked up on enable and dropped with the rest of the data.
 */
#include "board/Block.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>

#include "board/CounterPulse.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "play/BombRules.h"

namespace game {
namespace {
bool HasCounter() { return BombRules::HasBombs(GameController::gameMode); }
}  // namespace

void Block::Awake() {
    if (!blockImage && gameObject()->childCount() > 0) blockImage = gameObject()->GetChild(0)->GetComponent<Image>();
}

// The label sits under the fill image, so this goes through FillObject, which falls back to the
// first child while blockImage is unset.
void Block::OnEnable() {
    if (!HasCounter()) return;
    GameObject* fill = FillObject();
    if (fill && fill->childCount() > 0) txtCounter = fill->GetChild(0)->GetComponent<Text>();
}

Image* Block::BaseImage() const { return GetComponent<Image>(); }

GameObject* Block::FillObject() const {
    if (Image* image = blockImage.get()) return image->gameObject();
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

// ClearBlock shrinks the game object but fades the image, so both targets must be killed. The base
// image's fade is left running.
void Block::StopClearAnimation() {
    if (Image* image = blockImage.get()) {
        Tween::KillAll(image);
        Tween::KillAll(image->gameObject());
    }
}

void Block::SetFillLook(SpritePtr sprite, float alpha) {
    Image* image = blockImage.get();
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetColor({1, 1, 1, alpha});
    // A shrink killed halfway leaves a partial scale, which would make the new look too small.
    image->gameObject()->SetLocalScale(Vector3::one());
}

// isFilled stays as it was, so a previewed empty cell carries an ID and a type yet still counts as
// empty.
void Block::SetHighlightImage(int _blockID, int _blockType) {
    StopClearAnimation();
    blockID = _blockID;
    blockType = _blockType;
    SetFillLook(AskThemeSprites().block, Const::BLOCK_HIGHLIGHT_ALPHA);
}

void Block::StopHighlighting() {
    StopClearAnimation();
    SetFillLook(nullptr, 0);
    blockID = -1;
    blockType = -1;
}

void Block::ShowHintImage(float alpha) {
    StopClearAnimation();
    SetFillLook(AskThemeSprites().block, alpha);
}

void Block::SetBlockImage(int _blockID, int _blockType) {
    StopClearAnimation();
    blockID = _blockID;
    blockType = _blockType;
    SetFillLook(AskThemeSprites().block, 1);
    isFilled = true;
}

// Leaves blockType, sprite and alpha as they are, for instance from a preceding SetHighlightImage.
void Block::ConvertToFilledBlock(int _blockID) {
    blockID = _blockID;
    isFilled = true;
}

void Block::ClearBlock() {
    Image* base = BaseImage();
    Image* fill = blockImage.get();
    if (base) base->SetColor({1, 1, 1, 0});
    if (fill) {
        // The callback runs after the shrink, so it looks the image up again and does nothing if
        // it is gone.
        Ref<Image> fillRef = fill;
        Tween::Scale(fill->gameObject(), Vector3::zero(), Const::BLOCK_CLEAR_SHRINK_TIME).OnComplete([fillRef] {
            if (Image* image = fillRef.get()) {
                image->gameObject()->SetLocalScale(Vector3::one());
                image->SetSprite(nullptr);
            }
        });
    }
    if (base) Tween::Alpha(base, 1, Const::BLOCK_CLEAR_BASE_TIME).SetDelay(Const::BLOCK_CLEAR_BASE_DELAY);
    if (fill) Tween::Alpha(fill, 0, Const::BLOCK_CLEAR_FADE_TIME);
    ClearData();
}

void Block::BreakBlock() {
    if (Image* fill = blockImage.get()) {
        fill->gameObject()->SetLocalPosition(Vector3::zero());
        fill->SetSprite(nullptr);
        fill->SetColor({1, 1, 1, 0});
    }
    ClearData();
}

void Block::ClearData() {
    blockID = -1;
    blockType = -1;
    isFilled = false;
    if (HasCounter()) RemoveCounter();
}

void Block::SetAreaNumber(int number) { areaNumber = number; }

void Block::SetCounter(int counterValue) {
    if (Text* label = txtCounter.get()) label->gameObject()->SetActive(true);
    bombCounter = counterValue;
    ShowCounter();
}

// Only the step from 1 to 0 raises the event; a further call gives -1 and stays silent.
void Block::DecreaseCounter() {
    --bombCounter;
    ShowCounter();
    if (bombCounter != 0) return;
    OnBombWentOffEvent.Raise();
}

void Block::ShowCounter() {
    Text* label = txtCounter.get();
    if (!label) return;
    label->SetText(std::to_string(bombCounter));
    const bool warning = BombRules::IsWarning(bombCounter);
    label->SetColor(warning ? counterWarningColor : counterColor);
    if (auto* pulse = label->GetComponent<CounterPulse>()) pulse->SetEnabled(warning);
}

void Block::MakeBomb(int counterValue) {
    SetBlockImage(BombRules::BOMB_BLOCK_ID, BombRules::BOMB_BLOCK_TYPE);
    isBomb = true;
    // SetBlockImage has just set the plain block sprite; FilledSprite picks the bomb's only once
    // isBomb is true.
    if (Image* image = blockImage.get()) image->SetSprite(FilledSprite());
    SetCounter(counterValue);
}

SpritePtr Block::FilledSprite() const {
    const ThemeSprites sprites = AskThemeSprites();
    // A theme without a bomb sprite shows bombs as ordinary blocks.
    return isBomb && sprites.bomb ? sprites.bomb : sprites.block;
}

Block::ThemeSprites Block::AskThemeSprites() {
    ThemeSprites sprites;
    OnAskThemeSpritesEvent.Raise(sprites);
    return sprites;
}

void Block::RemoveCounter() {
    if (Text* label = txtCounter.get()) {
        label->SetText("");
        if (auto* pulse = label->GetComponent<CounterPulse>()) pulse->SetEnabled(false);
        label->gameObject()->SetActive(false);
    }
    bombCounter = 0;
    isBomb = false;
}

}  // namespace game
