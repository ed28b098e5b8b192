#include "content/components/IconNumberGroup.h"
#include <algorithm>

#include "content/scenes/Layout.h"

namespace content {

IconNumberGroup::Placement IconNumberGroup::Place(float iconWidth, float gap, int digits, int fontSize,
                                                  float maxWidth) {
    float numberWidth = digits * layout::kDigitAdvance * fontSize;
    if (maxWidth > 0) numberWidth = std::min(numberWidth, maxWidth - iconWidth - gap);
    const float total = iconWidth + gap + numberWidth;
    return {-total / 2 + iconWidth / 2, total / 2 - numberWidth / 2, numberWidth};
}

void IconNumberGroup::Update() {
    const engine::Text* text = number.get();
    if (text && text->text() != laidOut_) Layout();
}

void IconNumberGroup::Layout() {
    engine::GameObject* iconObject = icon.get();
    engine::Text* text = number.get();
    if (!iconObject || !text) return;
    laidOut_ = text->text();
    const Placement p =
        Place(iconObject->rectSize().x, gap, static_cast<int>(laidOut_.size()), text->fontSize(), maxWidth);
    iconObject->SetLocalPosition({p.iconX, y, 0});
    engine::GameObject* label = text->gameObject();
    label->SetLocalPosition({p.numberX, y, 0});
    // Room for a wider digit than estimated on either side, the text centred in it; within a
    // limit, the box is the room left and the text shrinks into it.
    const bool limited = maxWidth > 0;
    if (limited) text->SetShrinkToFit(true);
    const float room = p.numberWidth + text->fontSize();
    label->SetSize({limited ? std::min(room, maxWidth - iconObject->rectSize().x - gap) : room, label->rectSize().y});
}

}  // namespace content
