#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "content/components/CoinBalanceLabel.h"

#include <string>

#include "score/CurrencyManager.h"

namespace content {

void CoinBalanceLabel::OnEnable() {
    engine::Ref<CoinBalanceLabel> self(this);
    token_ = game::CurrencyManager::OnCoinBalanceUpdated.Subscribe([self](int, int balance) {
        if (CoinBalanceLabel* c = self.get()) c->Show(balance);
    });
    Show(game::CurrencyManager::Instance()->GetCoinBalance());
}

void CoinBalanceLabel::OnDisable() {
    game::CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(token_);
    token_ = 0;
}

void CoinBalanceLabel::Show(int balance) {
    if (engine::Text* text = label.get()) text->SetText(std::to_string(balance));
}

}  // namespace content
