/*
 * BuildCell assembles one board cell from the root outwards: base image and collider, the fill
 * image, a counter label in the modes with bombs, and last the Block that is handed the fill image
 * and counter colours. CellTemplate registers BuildCell once and returns that registration on
 * later calls.
 */
#include "content/scenes/CellTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Physics2D.h"

#include "content/components/CellTileTone.h"

#include "board/Block.h"
#include "board/CounterPulse.h"
#include "content/art/Palette.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "frame/Prelude.h"
#include "play/BombRules.h"

namespace content {
namespace {
using namespace engine;

constexpr int kCounterFontSize = 36;
constexpr float kCounterDrop = -3.0f;
constexpr Color kCounterColor{1, 1, 1, 1};
constexpr Color kCounterWarningColor = palette::Rgb(255, 112, 96);

void BuildCell(GameObject& root) {
    const float side = static_cast<float>(game::Const::BOARD_BLOCK_SIZE);
    root.SetSize({side, side});
    auto* base = root.AddComponent<Image>();
    // White with zero alpha: the image is present but draws nothing until its colour is changed.
    base->SetColor({1, 1, 1, 0});
    // Cells are found by the drag ray's collider, never by touch.
    base->SetRaycastTarget(false);
    // The collider matches the full cell side, so the ray can hit a cell even while both of its
    // images are clear.
    root.AddComponent<BoxCollider2D>()->size = {side, side};

    GameObject* fill = CreateObject("BlockImage", &root);
    fill->SetSize({side, side});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->SetColor({1, 1, 1, 0});
    fillImage->SetRaycastTarget(false);

    // Read while building, so a cell made in a mode without bombs has no txtCounter at all, and
    // code that looks for the label must allow for that.
    const game::GameMode mode = game::GameController::gameMode;
    if (game::BombRules::HasBombs(mode)) {
        // Parented to the fill image rather than the root, so the number moves and scales with the
        // block picture and draws over it.
        GameObject* counter = CreateObject("txtCounter", fill);
        counter->SetSize({side, side});
        // On the bomb's body, which sits a little below the cell's centre.
        counter->SetLocalPosition({0, kCounterDrop, 0});
        auto* label = counter->AddComponent<Text>();
        label->SetFontSize(kCounterFontSize);
        label->SetBold(true);
        label->SetColor(kCounterColor);
        // Added switched off, so showing the label does not by itself start the pulse.
        counter->AddComponent<game::CounterPulse>()->SetEnabled(false);
        // Shown only on a counter cell.
        counter->SetActive(false);
    }

    auto* block = root.AddComponent<game::Block>();
    // Needs the fill image made above, hence Block is added after the children.
    block->blockImage = fillImage;
    block->counterColor = kCounterColor;
    block->counterWarningColor = kCounterWarningColor;
    root.AddComponent<CellTileTone>();
}
}  // namespace

const Template* CellTemplate() {
    if (const Template* found = Templates::Find(kCellTemplatePath)) return found;
    return Templates::Register(kCellTemplatePath, BuildCell);
}

}  // namespace content
