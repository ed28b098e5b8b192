#include "score/CurrencyManager.h"

#include "engine/services/Preferences.h"

namespace game {

namespace {
const char* const kCoinBalanceKey = "coinBalance";
}

void CurrencyManager::Awake() { coinBalance = PlayerPrefs::GetInt(kCoinBalanceKey, 0); }

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
    if (coinBalanceToIncrease <= 0) return;
    const int oldBalance = coinBalance;
    coinBalance = oldBalance + coinBalanceToIncrease;
    StoreBalance(oldBalance);
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
    if (coinBalance < coinBalanceToDeduct) return false;
    const int oldBalance = coinBalance;
    coinBalance = oldBalance - coinBalanceToDeduct;
    StoreBalance(oldBalance);
    return true;
}

void CurrencyManager::StoreBalance(int oldBalance) {
    PlayerPrefs::SetInt(kCoinBalanceKey, coinBalance);
    PlayerPrefs::Save();
    if (OnCoinBalanceUpdated.count() > 0) OnCoinBalanceUpdated.Raise(oldBalance, coinBalance);
}

}  // namespace game
