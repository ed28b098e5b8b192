#pragma once
// The review of one finished game ("Review"): the board stepped through the game drop by drop
// (back, forward, play, a slider over the drops), at each drop the one played and the move
// finder's best drop for the same board, with the points and the board quality each leads to,
// and the three costliest drops listed at the top (each jumps to its drop). The analysis runs
// off the frame (ReviewAnalysis) with a progress bar; the board can be stepped meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "play/BoardMask.h"
#include "records/GameRecord.h"
#include "records/RecordedGame.h"
#include "screens/RecordRow.h"
#include "screens/RecordScreen.h"
#include "screens/ReviewAnalysis.h"

namespace game {

class ReviewScreen : public RecordScreen {
public:
    static constexpr const char* SCREEN_NAME = "Review";
    static constexpr float PLAY_STEP_TIME = 0.7f;  // between drops while it plays
    static constexpr const char* NO_COST_MESSAGE = "Every drop was as good as the finder's";
    // A cost is written with the minus sign "−" (Review::Sentence): the browser's font subset
    // takes the glyphs beyond ASCII from this folder's texts.

    // --- set in the scene ---
    std::vector<Ref<Image>> cells;  // the board's 81 cells, row by row from the top
    Color emptyColor, filledColor, playedColor, bestColor, bothColor;
    Ref<Text> txtTitle, txtStep, txtPlayed, txtBest, txtStatus;
    Ref<GameObject> progressBar;  // shown while the analysis runs
    Ref<Image> progressFill;
    Ref<Image> sliderFill;
    Ref<GameObject> sliderHandle;
    float sliderWidth = 1;
    // The costliest drops' rows (hidden when fewer cost anything), each with its two lines.
    std::vector<RecordRow> costRows;
    Ref<Image> playIcon;
    SpritePtr playSprite, pauseSprite;

    // Opens the review of `record` over whatever is open.
    void Show(const GameRecord& record);

    void Update() override;
    void OnDisable() override;

    // Shows the board before drop `step` + 1 (the game's end at steps()).
    void ShowStep(int step);
    int step() const { return step_; }
    int steps() const { return static_cast<int>(frames_.size()) - 1; }
    bool playing() const { return playing_; }
    bool analysed() const { return analysis_ && analysis_->Done(); }
    const Review* review() const { return analysed() ? &analysis_->review() : nullptr; }
    // Where on the slider (0 to 1) the player pressed or dragged.
    void SeekFraction(float fraction);

    void OnBackButtonPressed();
    void OnForwardButtonPressed();
    void OnPlayButtonPressed();
    // A costliest drop's row.
    void OnCostRowPressed(int row);

    // "Played: +20 points, board quality 12"
    static std::string ChoiceText(const char* what, int points, double quality);
    // Review::Sentence in two lines of about the same length.
    static std::pair<std::string, std::string> SplitSentence(const std::string& sentence);

private:
    struct Frame {
        BoardMask::Bits board = 0;
        BoardMask::Bits played = 0;  // the drop's cells (none at the end)
    };
    BoardMask::Bits BestCells(int step) const;
    void ShowAnalysis();
    void SetPlaying(bool on);

    GameRecord record_;
    std::vector<Frame> frames_;
    std::unique_ptr<RecordedGame> game_;  // the catalogue the best drops' shapes come from
    std::unique_ptr<ReviewAnalysis> analysis_;
    bool shownAnalysis_ = false;
    int step_ = 0;
    bool playing_ = false;
    float playClock_ = 0;
};

// The slider's touch: presses and drags seek along its width.
class ReviewSlider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Ref<ReviewScreen> screen;
    void OnPointerDown(const PointerEventData& e) override { Seek(e); }
    void OnDrag(const PointerEventData& e) override { Seek(e); }

private:
    void Seek(const PointerEventData& e);
};

}  // namespace game
