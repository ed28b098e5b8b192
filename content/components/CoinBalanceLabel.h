#pragma once
// Shows the coin balance in a label and follows every change of it while shown: the number counts
// to the new balance, and a gain sends a coin flying from the middle of the screen to the label.
// While `hold` says so (a panel over the label that pays the coins is open), the label waits and
// plays the change once it no longer does.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"
#include "score/NumberCountUp.h"

namespace content {

class CoinBalanceLabel : public engine::Component {
public:
    static constexpr float COIN_FLY_TIME = 0.5f;
    static constexpr float COIN_SIDE = 44.0f;  // canvas units

    engine::Ref<engine::Text> label;  // set by the template
    // Where the flying coin lands (the pill's coin icon); the label itself when unset.
    engine::Ref<engine::GameObject> coinTarget;
    std::function<bool()> hold;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(int balance);
    void Changed(int oldBalance, int newBalance);
    void FlyCoin();
    bool Held() const;
    int token_ = 0;
    bool pending_ = false;
    int pendingFrom_ = 0, pendingTo_ = 0;
    game::NumberCountUp countUp_;
};

}  // namespace content
