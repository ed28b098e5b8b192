#include "content/components/ToggleFace.h"

namespace content {

void ToggleFace::Update() {
    engine::Image* iconImage = icon.get();
    engine::Image* faceImage = face.get();
    if (!iconImage || !faceImage) return;
    const bool off = iconImage->sprite() == offSprite;
    // The setters mark a redraw only when the colour changes.
    const engine::Color faceTint = off ? offTint : engine::Color::white();
    if (faceImage->color() != faceTint) faceImage->SetColor(faceTint);
    const engine::Color iconTint = off ? offIconTint : onIconTint;
    if (iconImage->color() != iconTint) iconImage->SetColor(iconTint);
}

}  // namespace content
