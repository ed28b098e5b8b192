#pragma once
// Shows the coin balance in a label and follows every change of it while shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace content {

class CoinBalanceLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // set by the template

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int balance);
    int token_ = 0;
};

}  // namespace content
