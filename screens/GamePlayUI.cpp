/*
 * Handles the play screen's buttons, its block theme and the two timed sequences over the board.
 * Awake subscribes to static events of the rules and the score, and OnDestroy drops the same
 * tokens; the coin subscription lasts only from OnEnable to OnDisable. A paid press checks the
 * balance, changes the game, saves it and then takes the coins. Both sequences lock touch and note
 * it in holdsTouchLock_, so that OnDisable can release a lock whose coroutine it stops. GamePlay's
 * isRescueOnScreen tells the button looks and the level-up sequence that the game is ending.
 */
#include "screens/GamePlayUI.h"

#include <algorithm>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Debug.h"
#include "engine/flow/Coroutine.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include "audio/AudioManager.h"
#include "board/Block.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "score/CurrencyManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"
#include "screens/TipHint.h"
#include "shapes/BlockShapeSpawner.h"

#include <string>

namespace game {

void GamePlayUI::Awake() {
    Singleton<GamePlayUI>::Awake();
    // The handlers below compare Existing() with this, so a play screen that is not the current
    // instance ignores the events. panelShown works both ways: a listener that finds it true stays
    // out, and the one that shows a panel sets it, so the sender can tell whether an offer is on
    // screen.
    rescueOfferToken_ = GamePlay::OnRescueOfferedEvent.Subscribe([this](bool& panelShown) {
        if (panelShown || Existing() != this) return;
        if (RescuePanel* panel = rescuePanel.get()) {
            panel->Show();
            panelShown = true;
        }
    });
    endSequenceToken_ = GamePlay::OnEndSequenceEvent.Subscribe([this] {
        if (Existing() == this) StartCoroutine(ShowRescueScreen());
    });
    undoToken_ = GamePlay::OnUndoAvailabilityEvent.Subscribe([this](bool available) {
        if (Existing() == this) SetActiveUndoButton(available);
    });
    // The level sent with the event is ignored; ShowLevelUpScreen reads it from ScoreManager when
    // it runs.
    levelToken_ = ScoreManager::OnLevelReachedEvent.Subscribe([this](int) {
        if (Existing() == this) ShowLevelUp();
    });
    // The subscriptions stand above this return because they are needed whether or not a theme was
    // ever stored.
    if (!PlayerPrefs::HasKey(BLOCK_THEME_KEY)) return;
    // A value that is no whole number reads as whichever default is asked for.
    const int stored = PlayerPrefs::GetInt(BLOCK_THEME_KEY, 0);
    // Reading twice with different defaults exposes such a value: a stored 3 gives 3 both times,
    // while a stored word gives 0 and then 1.
    const bool isNumber = stored == PlayerPrefs::GetInt(BLOCK_THEME_KEY, 1);
    if (isNumber) {
        // Theme 0 is the one the scene starts with.
        if (stored == 0) return;
        // A negative index or one without a complete group falls through to the error below.
        if (stored > 0 && ApplyTheme(stored)) {
            blockImageSpriteIndex = stored;
            return;
        }
    }
    const std::string shown =
        isNumber ? std::to_string(stored) : "\"" + PlayerPrefs::GetString(BLOCK_THEME_KEY) + "\"";
    Debug::LogError("Stored block theme " + shown + " under \"" + BLOCK_THEME_KEY +
                    "\" is no theme of the game; the first theme is shown.");
    // Written with the store's next save, so the error is told once.
    PlayerPrefs::SetInt(BLOCK_THEME_KEY, 0);
}

bool GamePlayUI::ApplyTheme(int k) {
    // The spawner on this screen's own object is preferred, since Existing() may name another one.
    BlockShapeSpawner* spawner = GetComponent<BlockShapeSpawner>();
    if (!spawner) spawner = BlockShapeSpawner::Existing();
    if (!spawner) return false;
    const int n = spawner->blockTypeCount;
    // Group k needs (k + 1) * n sprites. With 10 sprites and n = 3, k = 2 needs 9 and passes,
    // while k = 3 needs 12 and is refused. The product is taken in 64 bits so that a huge stored
    // index cannot overflow it.
    if (k < 0 || n <= 0 || (static_cast<long long>(k) + 1) * n > static_cast<long long>(blockImageSprites.size()))
        return false;
    // Must come before the copy, which would otherwise hand the null entries of a left-out group
    // to the spawner.
    MakeThemeShown(k, n);
    if (static_cast<int>(spawner->blockTypeSprites.size()) < n) spawner->blockTypeSprites.resize(n);
    for (int i = 0; i < n; ++i) spawner->blockTypeSprites[i] = blockImageSprites[k * n + i];
    // With no bomb listed for this theme the spawner keeps the one it has.
    if (k < static_cast<int>(bombImageSprites.size())) spawner->bombSprite = bombImageSprites[k];
    return true;
}

void GamePlayUI::MakeThemeShown(int k, int n) {
    const auto first = blockImageSprites.begin() + static_cast<long>(k) * n;
    // Nothing is made when the group is already complete: std::find then returns its end. The
    // range first to first + n is valid only because ApplyTheme has checked k and n.
    if (!themeMaker || std::find(first, first + n, nullptr) == first + n) return;
    ThemeLook look = themeMaker(k);
    if (static_cast<int>(look.sprites.size()) < n) return;
    // The whole list is emptied, not just this group, to let go of the other themes' sprites. A
    // theme chosen again later is therefore made anew.
    std::fill(blockImageSprites.begin(), blockImageSprites.end(), nullptr);
    std::copy(look.sprites.begin(), look.sprites.begin() + n, first);
    if (k < static_cast<int>(bombImageSprites.size())) {
        std::fill(bombImageSprites.begin(), bombImageSprites.end(), nullptr);
        bombImageSprites[static_cast<size_t>(k)] = look.bomb;
    }
}

void GamePlayUI::OnDestroy() {
    // These events are static and outlive the screen, and the handlers hold a plain this; one left
    // subscribed would be called on a destroyed object.
    GamePlay::OnRescueOfferedEvent.Unsubscribe(rescueOfferToken_);
    GamePlay::OnEndSequenceEvent.Unsubscribe(endSequenceToken_);
    GamePlay::OnUndoAvailabilityEvent.Unsubscribe(undoToken_);
    ScoreManager::OnLevelReachedEvent.Unsubscribe(levelToken_);
}

void GamePlayUI::OnEnable() {
    Ref<GamePlayUI> self(this);
    coinToken = CurrencyManager::OnCoinBalanceUpdated.Subscribe([self](int, int) {
        if (GamePlayUI* ui = self.get()) ui->ShowButtonLooks();
    });
    // Balance changes made while the screen was hidden were not heard, so the looks are brought up
    // to date at once.
    ShowButtonLooks();
}

void GamePlayUI::OnDisable() {
    CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(coinToken);
    coinToken = 0;
    // Stopping a sequence also skips the EnableTouch at its end, which is why the lock is checked
    // next.
    StopAllCoroutines();
    // A lock taken by a sequence that stops here would otherwise last until the watchdog.
    if (holdsTouchLock_)
        if (InputManager* input = InputManager::Existing()) input->EnableTouch();
    holdsTouchLock_ = false;
}

void GamePlayUI::OnPauseButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ExtentionMethods::Activate(StackManager::Instance()->pauseScreen.get());
}

void GamePlayUI::OnHomeButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveHomeDelay(Const::LOADING_FADE_TIME));
}

void GamePlayUI::OnTutorialSkipButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveHomeDelay(Const::LOADING_FADE_TIME));
}

void GamePlayUI::OnTutorialPlayButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StackManager::Instance()->ReplaceGamePlay(GameMode::CLASSIC, Const::LOADING_FADE_TIME);
}

void GamePlayUI::OnChangeBlockImageButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();

    // After the last complete group comes the first; without one complete group nothing changes.
    int k = blockImageSpriteIndex + 1;
    // With two groups and the second shown, k = 2 is refused and group 0 is applied instead.
    if (!ApplyTheme(k)) {
        k = 0;
        if (!ApplyTheme(k)) return;
    }
    blockImageSpriteIndex = k;
    PlayerPrefs::SetInt(BLOCK_THEME_KEY, k);
    PlayerPrefs::Save();
    // ApplyTheme changes only the spawner's sprites. Images already on screen keep the old ones
    // until they are set again, first the waiting shapes here and then the filled cells of the
    // grid below.
    BlockShapeSpawner::Instance()->SetShapeContainerBlockImage();

    for (const Ref<Block>& cellRef : GamePlay::Instance()->blockGrid) {
        Block* cell = cellRef.get();
        if (cell && cell->isFilled)
            if (Image* image = cell->blockImage.get()) image->SetSprite(cell->FilledSprite());
    }
}

void GamePlayUI::OnChangeBlockContainerButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    if (GameController::gameMode == GameMode::TUTORIAL) return;
    // A balance equal to the price is enough. The check comes before the change because
    // PayForChange does not look at the balance again.
    if (CurrencyManager::Instance()->GetCoinBalance() < Const::BLOCK_CONTAINER_EXCHANGE_COIN) return;
    AudioManager::Instance()->PlayButtonClickSound();
    BlockShapeSpawner::Instance()->ChangeContainer();
    PayForChange(Const::BLOCK_CONTAINER_EXCHANGE_COIN);
}

void GamePlayUI::OnUndoBlockButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // Nothing to take back costs nothing.
    GamePlay* gamePlay = GamePlay::Existing();
    if (!gamePlay || !gamePlay->IsUndoAvailable() || GameController::gameMode == GameMode::TUTORIAL) return;
    if (CurrencyManager::Instance()->GetCoinBalance() < Const::BLOCK_UNDO_COIN) return;
    gamePlay->Undo();
    PayForChange(Const::BLOCK_UNDO_COIN);
}

void GamePlayUI::PayForChange(int price) {
    // The changed game is written before the coins are taken: the store writes the newest state
    // only, and a process killed between the two writes then keeps what was bought rather than
    // having paid for a change the resumed game no longer shows.
    if (GameProgressManager* progress = GameProgressManager::Existing()) progress->SaveLandedDrop();
    CurrencyManager::Instance()->deductBalance(price);
}

void GamePlayUI::OnTipButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (GameController::gameMode == GameMode::TUTORIAL) return;
    if (TipHint* hint = tipHint.get()) hint->Show();
}

void GamePlayUI::OnAdsButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
}

void GamePlayUI::ShowRescue() { StartCoroutine(ShowRescueScreen()); }

void GamePlayUI::ShowLevelUp() { StartCoroutine(ShowLevelUpScreen()); }

void GamePlayUI::SetActiveUndoButton(bool isActive) {
    // Kept in a field because a coin change also recomputes the looks and needs the last known
    // answer.
    isUndoAvailable = isActive;
    ShowButtonLooks();
}

void GamePlayUI::ShowButtonLooks() {
    // Touch is locked from the start of the end sequence until the game-over screen covers them.
    const GamePlay* gamePlay = GamePlay::Existing();
    const bool ending = gamePlay && gamePlay->isRescueOnScreen;
    const int balance = CurrencyManager::Instance()->GetCoinBalance();
    // Only the look changes here; the press handlers check the balance and the undo for
    // themselves.
    SetDimmed(undoButton.get(), ending || !isUndoAvailable || balance < Const::BLOCK_UNDO_COIN);
    SetDimmed(refreshButton.get(), ending || balance < Const::BLOCK_CONTAINER_EXCHANGE_COIN);
    for (const Ref<GameObject>* button : {&pauseButton, &tipButton, &themeButton}) SetDimmed(button->get(), ending);
}

void GamePlayUI::SetDimmed(GameObject* button, bool dimmed) {
    if (!button) return;
    const float alpha = dimmed ? UNAVAILABLE_BUTTON_ALPHA : 1.0f;
    // The lambda receives itself as a parameter so that it can recurse through the children. Alpha
    // is set rather than multiplied, so repeated calls do not fade a button further, and a graphic
    // already at the right value is left alone.
    auto apply = [alpha](auto& self, GameObject* go) -> void {
        if (Graphic* graphic = go->GetComponent<Graphic>(); graphic && graphic->color().a != alpha) {
            Color c = graphic->color();
            c.a = alpha;
            graphic->SetColor(c);
        }
        for (GameObject* child : go->children()) self(self, child);
    };
    apply(apply, button);
}

Task GamePlayUI::ActiveHomeDelay(float delayTime) {
    StackManager* stack = StackManager::Instance();
    stack->Fade(delayTime);
    // The fade covers the screen at its midpoint: the screens change unseen.
    co_await WaitForSeconds(delayTime * 0.5f);
    ExtentionMethods::Activate(stack->mainMenu.get());
    stack->DeactivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), true);
}

Task GamePlayUI::ShowRescueScreen() {
    InputManager::Instance()->DisableTouch();
    holdsTouchLock_ = true;
    if (GamePlay* gamePlay = GamePlay::Existing()) {
        // Set before ShowButtonLooks, which reads it to dim the whole bar, and early enough for a
        // level-up pause still running to leave the touch lock alone.
        gamePlay->isRescueOnScreen = true;
        // Nothing on the play screen can be used from here: the waiting shapes and the buttons
        // look so (a bomb or the clock can end a game whose shapes still fit).
        if (BlockShapeSpawner* spawner = BlockShapeSpawner::Existing())
            gamePlay->CanExistingBlocksPlaced(spawner->OnBoardShapes());
    }
    ShowButtonLooks();
    AudioManager::Instance()->PlayGameOverSound();
    // Counted from the start, the board greys at 0.5 s and the game-over screen opens at 2.25 s.
    // GamePlay is looked up again after the wait because it may be gone by then.
    co_await WaitForSeconds(END_GREY_DELAY);
    if (GamePlay* gamePlay = GamePlay::Existing()) gamePlay->ChangeGrey();
    co_await WaitForSeconds(END_GAMEOVER_DELAY);
    InputManager::Instance()->EnableTouch();
    // Cleared together with the lock, so that a later OnDisable does not enable touch a second
    // time.
    holdsTouchLock_ = false;
    // On a screen that is leaving, neither the saved progress is cleared nor the game-over screen
    // opened.
    if (IsLeaving(gameObject())) co_return;
    GameProgressManager::Instance()->ClearProgress();
    ExtentionMethods::Activate(StackManager::Instance()->gameOverScreen.get());
}

Task GamePlayUI::ShowLevelUpScreen() {
    InputManager::Instance()->DisableTouch();
    holdsTouchLock_ = true;
    GameObject* banner = levelUpObj.get();
    if (banner) {
        if (Text* t = txtLevelUp.get())
            if (const ScoreManager* score = ScoreManager::Existing())
                t->SetText("Level " + std::to_string(score->Level));
        // Ends a scale tween left from an earlier level-up, which would otherwise compete with the
        // new one.
        Tween::KillAll(banner);
        banner->SetActive(true);
        banner->SetAsLastSibling();
        const float s = LEVEL_UP_POP_SCALE;
        banner->SetLocalScale({s, s, 1});
        // OutBack overshoots full size slightly before settling. The pop takes 0.25 s of the
        // one-second pause, so the banner rests at full size for the remaining 0.75 s.
        Tween::Scale(banner, Vector3::one(), LEVEL_UP_POP_TIME).SetEase(Ease::OutBack);
    }
    co_await WaitForSeconds(LEVEL_UP_TIME);
    if (banner) banner->SetActive(false);
    // An end sequence that started meanwhile keeps touch locked (and owns the lock) until it opens
    // the game-over screen.
    const GamePlay* play = GamePlay::Existing();
    if (play && play->isRescueOnScreen) co_return;
    InputManager::Instance()->EnableTouch();
    holdsTouchLock_ = false;
}

}  // namespace game
