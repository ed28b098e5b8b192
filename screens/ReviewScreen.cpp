/*
 * Replays a finished game into a list of boards, then lets the player step, seek or play through
 * them while the best drops are worked out in the background. Show builds the boards, keeps the
 * replayed game for shape lookups and starts the analysis; Update polls that and calls
 * ShowAnalysis once it is done. Buttons, slider, cost rows and playback all move through ShowStep,
 * which draws the stored board and adds the best drop when a review is available.
 */
#include "screens/ReviewScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "audio/AudioManager.h"
#include "frame/InputManager.h"
#include "play/GameMode.h"
#include "records/RecordPlayer.h"
#include "screens/ExtentionMethods.h"

namespace game {

namespace {
constexpr const char* kSeparator = " would have ";

// Compares shape and position only; points and quality do not decide whether the player found the
// best drop.
bool SameDrop(const ReviewDrop::Choice& a, const ReviewDrop::Choice& b) {
    return a.shape == b.shape && a.row == b.row && a.column == b.column;
}
}  // namespace

void ReviewScreen::Show(const GameRecord& record) {
    record_ = record;
    frames_.clear();
    analysis_.reset();
    shownAnalysis_ = false;
    SetPlaying(false);
    // The boards of the whole game, worked out once: stepping back is then as cheap as forward.
    RecordPlayer player(record_);
    std::string error;
    while (!player.AtEnd()) {
        const RecordAction& a = *player.Peek();
        const bool drop = a.kind == RecordAction::Kind::Drop;
        if (drop) {
            player.TickToNext();
            const PlayGame& g = player.game().game();
            const std::vector<const FinderShape*> shapes = g.WaitingShapes();
            const FinderShape* shape =
                a.container >= 0 && a.container < static_cast<int>(shapes.size()) ? shapes[a.container] : nullptr;
            const FinderShape::Placement* at = shape ? shape->At(a.row, a.column) : nullptr;
            // Taken before Next plays the drop, so the board is the one the player faced, with the
            // drop's own cells kept apart for colouring. A shape or place that cannot be found
            // gives 0, which highlights nothing.
            frames_.push_back({g.state().board.filled, at ? at->cells : 0});
        }
        if (!player.Next(error)) {
            Debug::LogError("Review: the record stops replaying: " + error);
            // The frame just pushed belongs to a drop that was not replayed; left in, it would
            // count as an extra step.
            if (drop) frames_.pop_back();
            break;
        }
    }
    // The closing board has no drop of its own: 30 replayed drops give 31 frames, and a record
    // without drops still gives one.
    frames_.push_back({player.game().state().board.filled, 0});
    if (player.AtEnd()) player.TickToEnd();  // the clock after the last action (a time-out)
    // Kept beyond the player's life because BestCells asks this game for its shapes.
    game_ = player.TakeGame();
    {
        // What the replay reached against what the record says (the browser's test reads it).
        const PlayState& reached = game_->state();
        const bool matches = reached.score == record_.score && reached.moves == record_.moves &&
                             reached.clears == record_.clears && reached.end == record_.end;
        Debug::Log(std::string("Review: ") + GameModeName(record_.mode) + " replayed to " +
                   std::to_string(reached.score) + " points after " + std::to_string(reached.moves) +
                   " drops; recorded " + std::to_string(record_.score) + " after " + std::to_string(record_.moves) +
                   (matches ? ": matches" : ": differs"));
    }
    analysis_ = std::make_unique<ReviewAnalysis>(record_);

    if (Text* t = txtTitle.get())
        t->SetText(std::string(GameModeName(record_.mode)) + " - " + std::to_string(record_.score) + " points, " +
                   std::to_string(record_.moves) + " drops");
    for (const RecordRow& row : costRows) row.Hide();
    if (Text* t = txtStatus.get()) t->SetText("Finding the best drops...");
    if (GameObject* bar = progressBar.get()) bar->SetActive(true);
    if (Image* fill = progressFill.get()) fill->SetFillAmount(0);
    ShowStep(0);
    Open();
}

void ReviewScreen::OnDisable() {
    SetPlaying(false);
    // An unfinished analysis ends here: its destructor stops the worker and waits for the step in
    // hand, so no thread runs on behind a closed screen.
    analysis_.reset();
}

void ReviewScreen::Update() {
    if (analysis_ && !shownAnalysis_) {
        analysis_->Frame();
        if (Image* fill = progressFill.get()) fill->SetFillAmount(static_cast<float>(analysis_->Progress()));
        if (analysis_->Done()) ShowAnalysis();
    }
    if (!playing_) return;
    playClock_ += Time::deltaTime();
    if (playClock_ < PLAY_STEP_TIME) return;
    // Starting again from zero, rather than carrying the excess over, means a long frame advances
    // one board and does not cause a burst of them.
    playClock_ = 0;
    // The closing board also stays for a full PLAY_STEP_TIME before playback stops and the icon
    // changes back.
    if (step_ >= steps()) SetPlaying(false);
    else ShowStep(step_ + 1);
}

void ReviewScreen::ShowAnalysis() {
    shownAnalysis_ = true;
    if (GameObject* bar = progressBar.get()) bar->SetActive(false);
    const Review& r = analysis_->review();
    const std::vector<ReviewDrop> costly = r.Costliest();
    if (Text* t = txtStatus.get())
        t->SetText(!r.error().empty() ? "This record stops replaying: " + r.error()
                   : costly.empty()   ? NO_COST_MESSAGE
                                      : "The costliest drops");
    // With five rows and two costly drops, the last three rows are hidden; drops beyond the number
    // of rows are not listed.
    for (size_t i = 0; i < costRows.size(); ++i) {
        if (i >= costly.size()) {
            costRows[i].Hide();
            continue;
        }
        const auto [head, line] = SplitSentence(Review::Sentence(costly[i]));
        costRows[i].Show({head, line});
    }
    // Redraws the step in view, whose best drop was not known when it was last drawn.
    ShowStep(step_);
}

// Turns the review's best choice for a step into board cells, using the replayed game's shape. The
// result is 0, meaning no highlight, without a review, at the closing board, or when the shape or
// place is not found. The step must not be negative; ShowStep clamps it before calling.
BoardMask::Bits ReviewScreen::BestCells(int step) const {
    const Review* r = review();
    if (!r || step >= static_cast<int>(r->drops().size()) || !game_) return 0;
    const ReviewDrop::Choice& best = r->drops()[step].best;
    const FinderShape* shape = game_->game().ShapeOf(best.shape);
    const FinderShape::Placement* at = shape ? shape->At(best.row, best.column) : nullptr;
    return at ? at->cells : 0;
}

void ReviewScreen::ShowStep(int step) {
    if (frames_.empty()) return;
    // The clamp lets the back and forward buttons pass step_ - 1 and step_ + 1 unchecked at either
    // end.
    step_ = std::clamp(step, 0, steps());
    const Frame& f = frames_[step_];
    const BoardMask::Bits best = BestCells(step_);
    for (int i = 0; i < BoardMask::CELLS && i < static_cast<int>(cells.size()); ++i) {
        Image* cell = cells[i].get();
        if (!cell) continue;
        const BoardMask::Bits bit = BoardMask::Bits{1} << i;
        // When both drops cover the same cells, better is false throughout and the drop shows as
        // simply played. bothColor is for a partial overlap: played on bits 3 and 4 with best on 4
        // and 5 colours them played, both and best.
        const bool played = f.played & bit, better = best & bit && best != f.played;
        cell->SetColor(played && better ? bothColor
                       : played         ? playedColor
                       : better         ? bestColor
                       : f.board & bit  ? filledColor
                                        : emptyColor);
    }
    const Review* r = review();
    // Null at the closing board too, since the review holds drops and not boards.
    const ReviewDrop* drop = r && step_ < static_cast<int>(r->drops().size()) ? &r->drops()[step_] : nullptr;
    if (Text* t = txtStep.get())
        t->SetText(step_ == steps() ? "The end: " + std::to_string(record_.score) + " points"
                                    : "Drop " + std::to_string(step_ + 1) + " of " + std::to_string(steps()));
    std::string played, bestText;
    if (step_ < steps()) {
        if (drop) {
            played = ChoiceText("Played", drop->played.points, drop->played.quality);
            bestText = SameDrop(drop->best, drop->played) ? "Best: the drop played"
                                                  : ChoiceText("Best", drop->best.points, drop->best.quality);
        } else {
            played = "Played: the highlighted drop";
            bestText = "Best: still being worked out";
        }
    }
    if (Text* t = txtPlayed.get()) t->SetText(played);
    if (Text* t = txtBest.get()) t->SetText(bestText);
    // Step 15 of 30 gives 0.5; with no steps there is nothing to divide by, and the slider stands
    // at its end.
    const float fraction = steps() > 0 ? static_cast<float>(step_) / steps() : 1.0f;
    if (Image* fill = sliderFill.get()) fill->SetFillAmount(fraction);
    if (GameObject* handle = sliderHandle.get()) {
        Vector3 at = handle->localPosition();
        // Position zero is the middle of the track: with a sliderWidth of 400, a fraction of 0.25
        // puts the handle at -100.
        at.x = (fraction - 0.5f) * sliderWidth;
        handle->SetLocalPosition(at);
    }
}

void ReviewScreen::SeekFraction(float fraction) {
    SetPlaying(false);
    // Rounds to the nearest step: with 30 steps, 0.52 gives 15.6 and so step 16.
    ShowStep(static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * steps())));
}

void ReviewScreen::SetPlaying(bool on) {
    playing_ = on;
    // Cleared on each change, so the first board after pressing play also gets its full time.
    playClock_ = 0;
    if (Image* icon = playIcon.get()) icon->SetSprite(on ? pauseSprite : playSprite);
}

void ReviewScreen::OnBackButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    SetPlaying(false);
    ShowStep(step_ - 1);
}

void ReviewScreen::OnForwardButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    SetPlaying(false);
    ShowStep(step_ + 1);
}

void ReviewScreen::OnPlayButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // Play from the start when at the end.
    if (!playing_ && step_ >= steps()) ShowStep(0);
    SetPlaying(!playing_);
}

void ReviewScreen::OnCostRowPressed(int row) {
    const Review* r = review();
    if (!r || !InputManager::ButtonGate()) return;
    const std::vector<ReviewDrop> costly = r->Costliest();
    if (row < 0 || row >= static_cast<int>(costly.size())) return;
    AudioManager::Instance()->PlayButtonClickSound();
    SetPlaying(false);
    // Drops are numbered from 1 and steps from 0: drop 7 is shown at step 6, on the board it was
    // played on.
    ShowStep(costly[row].number - 1);
}

std::string ReviewScreen::ChoiceText(const char* what, int points, double quality) {
    return std::string(what) + ": +" + std::to_string(points) + " points, board quality " +
           std::to_string(std::lround(quality));
}

// Cuts a sentence into a row's two lines. The separator begins with a space, and resuming at + 1
// drops just that space: "A would have B" becomes "A" and "would have B". Without the separator,
// the whole sentence goes on the first line.
std::pair<std::string, std::string> ReviewScreen::SplitSentence(const std::string& sentence) {
    const size_t at = sentence.find(kSeparator);
    if (at == std::string::npos) return {sentence, ""};
    return {sentence.substr(0, at), sentence.substr(at + 1)};
}

void ReviewSlider::Seek(const PointerEventData& e) {
    ReviewScreen* s = screen.get();
    Canvas* canvas = Canvas::main();
    if (!s || !canvas) return;
    const GameObject* track = gameObject();
    const GameObject* root = canvas->gameObject();
    const float unit = root->worldScale().x;
    // Dividing by the root's scale brings the track's centre and width into canvas units, the ones
    // the touch is compared in.
    const float centre = (track->worldPosition().x - root->worldPosition().x) / unit;
    const float width = track->rectSize().x * track->worldScale().x / unit;
    const Vector2 at = canvas->ScreenToCanvas(e.position);
    // With the centre at 50 and a width of 400, a touch at 150 gives 100 / 400 + 0.5 = 0.75.
    // Touches past the ends fall outside 0 to 1 and are clamped by SeekFraction; a track without
    // width seeks to the start.
    s->SeekFraction(width > 0 ? (at.x - centre) / width + 0.5f : 0);
}

}  // namespace game
