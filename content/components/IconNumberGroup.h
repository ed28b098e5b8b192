#pragma once
// Keeps an icon and the number beside it one group, centred in their parent with an even gap,
// however many digits the number has: on each change of the text, the two move so that the
// group's middle stays at the parent's centre. The number's width is estimated from its digit
// count (the UI font's digits share one width), so nothing needs to be measured.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace content {

class IconNumberGroup : public engine::Component {
public:
    engine::Ref<engine::GameObject> icon;  // set by the template
    engine::Ref<engine::Text> number;
    float gap = 0;                         // canvas units between icon and number
    float y = 0;                           // the group's height in the parent
    // The widest the group may be (its parent's inner width); a longer number is drawn smaller
    // to keep within it. 0: no limit.
    float maxWidth = 0;

    // Centres of the icon and the number for a number of `digits` at `fontSize`.
    struct Placement {
        float iconX, numberX, numberWidth;
    };
    static Placement Place(float iconWidth, float gap, int digits, int fontSize, float maxWidth = 0);

    void Start() override { Layout(); }
    void Update() override;

private:
    void Layout();
    std::string laidOut_;
};

}  // namespace content
