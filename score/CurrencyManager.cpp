/*
 * Holds the coin balance in memory and sends each gain or payment through one storing step. That
 * step writes and saves the preference before raising the event, so handlers run with the new
 * balance already handed to the store.
 */
#include "score/CurrencyManager.h"

#include "engine/core/Debug.h"
#include "engine/services/Preferences.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
const char* const kCoinBalanceKey = "coinBalance";
}

void CurrencyManager::Awake() {
    const int stored = PlayerPrefs::GetInt(kCoinBalanceKey, 0);
    coinBalance = stored < 0 ? 0 : std::min(stored, MAX_COIN_BALANCE);
    if (coinBalance != stored)
        Debug::LogError("Coins: the stored balance " + std::to_string(stored) + " is outside 0 to " +
                        std::to_string(MAX_COIN_BALANCE) + "; read as " + std::to_string(coinBalance) + ".");
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
    if (coinBalanceToIncrease <= 0) return;
    const int oldBalance = coinBalance;
    // Compares with the room left instead of adding first, so the sum cannot overflow: at
    // 999,999,990, adding 20 meets 20 >= 9 and gives the ceiling.
    coinBalance = coinBalanceToIncrease >= MAX_COIN_BALANCE - oldBalance ? MAX_COIN_BALANCE
                                                                         : oldBalance + coinBalanceToIncrease;
    StoreBalance(oldBalance);
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
    // An amount of 0 succeeds and still stores and raises, with both balances equal.
    if (coinBalanceToDeduct < 0 || coinBalance < coinBalanceToDeduct) return false;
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
