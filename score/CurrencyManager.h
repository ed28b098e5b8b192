#pragma once
// The player's coin balance, kept in the preference store under "coinBalance" and written through
// (with a flush) on every change; in-game buttons pay with deductBalance. The balance stays between
// 0 and MAX_COIN_BALANCE: rewards past the ceiling are cut at it, and a stored balance outside the
// range (a damaged or edited store) is read within it with an error line.
#include "engine/core/Event.h"
#include "frame/Singleton.h"

namespace game {

class CurrencyManager : public Singleton<CurrencyManager> {
public:
    // Raised after every change with (old balance, new balance), synchronously, in the order the
    // handlers were added.
    static inline Event<int, int> OnCoinBalanceUpdated;

    static constexpr int MAX_COIN_BALANCE = 999'999'999;

    int coinBalance = 0;

    // Own creation step: reads the balance; does not register as the instance (found on first use).
    void Awake() override;

    int GetCoinBalance() const { return coinBalance; }
    // Amounts of 0 or less are ignored; the sum stops at MAX_COIN_BALANCE.
    void AddCoinBalance(int coinBalanceToIncrease);
    // False, with nothing changed, when the balance is below the amount or the amount is negative.
    bool deductBalance(int coinBalanceToDeduct);

private:
    void StoreBalance(int oldBalance);
};

}  // namespace game
