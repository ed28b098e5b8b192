/*
 * Listens to the balance event between OnEnable and OnDisable and passes each change to Changed,
 * which plays it or, while Held, stores it for Update to replay. Enabling writes the current
 * balance straight away, so changes made while the label was hidden appear without a count. A
 * running count-up is cancelled before the label is written or counted anew.
 */
#include "content/components/CoinBalanceLabel.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

#include "content/art/Icons.h"
#include "content/art/Palette.h"
#include "frame/Const.h"
#include "score/CurrencyManager.h"

namespace content {

void CoinBalanceLabel::OnEnable() {
    engine::Ref<CoinBalanceLabel> self(this);
    token_ = game::CurrencyManager::OnCoinBalanceUpdated.Subscribe([self](int oldBalance, int balance) {
        if (CoinBalanceLabel* c = self.get()) c->Changed(oldBalance, balance);
    });
    Show(game::CurrencyManager::Instance()->GetCoinBalance());
}

// A change still waiting is dropped here, as the next OnEnable reads the balance afresh.
void CoinBalanceLabel::OnDisable() {
    game::CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(token_);
    token_ = 0;
    pending_ = false;
}

bool CoinBalanceLabel::Held() const { return hold && hold(); }

void CoinBalanceLabel::Update() {
    if (!pending_ || Held()) return;
    // Cleared first, since Changed sets it again if it finds the label held.
    pending_ = false;
    Changed(pendingFrom_, pendingTo_);
}

void CoinBalanceLabel::Show(int balance) {
    countUp_.Cancel();
    if (engine::Text* text = label.get()) text->SetText(std::to_string(balance));
}

void CoinBalanceLabel::Changed(int oldBalance, int newBalance) {
    if (!isActiveAndEnabled()) return;
    if (Held()) {
        // Changes that arrive while held merge into one: 100 to 150 and then 150 to 180 plays
        // later as 100 to 180.
        if (!pending_) pendingFrom_ = oldBalance;
        pending_ = true;
        pendingTo_ = newBalance;
        return;
    }
    // A later change takes the label over from a count-up still running.
    countUp_.Cancel();
    StartCoroutine(countUp_.Run(label, oldBalance, newBalance, game::Const::NUMBER_CAHNGE_TIME));
    if (newBalance > oldBalance) FlyCoin();
}

void CoinBalanceLabel::FlyCoin() {
    engine::Canvas* canvas = engine::Canvas::main();
    engine::GameObject* target = coinTarget ? coinTarget.get() : gameObject();
    if (!canvas || !target) return;
    engine::GameObject* coin = engine::CreateObject("FlyingCoin", canvas->gameObject());
    coin->SetSize({COIN_SIDE, COIN_SIDE});
    auto* image = coin->AddComponent<engine::Image>();
    image->SetSprite(Icons::Get(Icon::Coin));
    image->SetColor(palette::kWarm);
    image->SetRaycastTarget(false);
    coin->SetWorldPosition(canvas->gameObject()->worldPosition());
    engine::Ref<engine::GameObject> ref(coin);
    // The landing point is read once, at the start of the flight; the Ref covers a coin destroyed
    // before it lands.
    engine::Tween::MoveWorld(coin, target->worldPosition(), COIN_FLY_TIME)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([ref] {
            if (engine::GameObject* c = ref.get()) engine::Destroy(c);
        });
}

}  // namespace content
