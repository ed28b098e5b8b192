#include "content/components/IconNumberGroup.h"

#include "content/scenes/Layout.h"

namespace content {

IconNumberGroup::Placement IconNumberGroup::Place(float iconWidth, float gap, int digits, int fontSize) {
    const float numberWidth = digits * layout::kDigitAdvance * fontSize;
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
    const Placement p = Place(iconObject->rectSize().x, gap, static_cast<int>(laidOut_.size()), text->fontSize());
    iconObject->SetLocalPosition({p.iconX, y, 0});
    engine::GameObject* label = text->gameObject();
    label->SetLocalPosition({p.numberX, y, 0});
    // Room for a wider digit than estimated on either side; the text is centred in it.
    label->SetSize({p.numberWidth + text->fontSize(), label->rectSize().y});
}

}  // namespace content
