/*
 * Tints or restores the held shape's child images as its fit changes from frame to frame. saved_
 * serves both as the store of original colours and as the mark that a tint is on, so Tint must run
 * only while it is empty.
 */
#include "content/components/MisfitCue.h"

#include "audio/AudioManager.h"
#include "content/sound/SoundFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "rules/GamePlay.h"
#include "shapes/ShapeInfo.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Image;

void MisfitCue::Update() {
    game::GamePlay* play = game::GamePlay::Existing();
    if (!play || play->gameObject() != gameObject()) return;
    game::ShapeInfo* held = play->currentShape.get();
    if (held) {
        // Another shape may be held without an empty frame between; the old one gets its colours
        // back first.
        if (held != held_.get()) Untint();
        held_ = held;
        misfit_ = play->highlightingBlocks.empty() && !play->IsGameEnding() && game::GamePlay::CellUnder(*held) != nullptr;
        if (misfit_ && !tinted()) Tint(*held);
        if (!misfit_) Untint();
        return;
    }
    // Let go: a shape that did not fit where it was let go is on its way home.
    if (misfit_ && held_)
        if (auto* audio = game::AudioManager::Existing()) audio->PlaySound(SoundFactory::Misfit());
    Untint();
    held_ = nullptr;
    misfit_ = false;
}

void MisfitCue::Tint(game::ShapeInfo& shape) {
    for (GameObject* child : shape.gameObject()->children())
        if (Image* image = child->GetComponent<Image>()) {
            const Color c = image->color();
            // Saved before the multiplication, so a green of 0.8 drawn at 0.4 returns to exactly
            // 0.8.
            saved_.emplace_back(child, c);
            image->SetColor({c.r * TINT.r, c.g * TINT.g, c.b * TINT.b, c.a * TINT.a});
        }
}

void MisfitCue::Untint() {
    for (auto& [child, colour] : saved_)
        if (GameObject* go = child.get())
            if (Image* image = go->GetComponent<Image>()) image->SetColor(colour);
    saved_.clear();
}

}  // namespace content
