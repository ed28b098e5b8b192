/*
 * Shows one mode's past games as figures, a step-line chart, a histogram and a paged list.
 * ShowMode is the centre: opening the screen and pressing a tab both go through it, and it
 * computes the statistics, draws from them and then resets the list to its first page. The paging
 * buttons reuse the game list that ShowMode left in games_, and a row press opens the review of
 * the record that ShowPage put in listed_. A pasted code leads to the same review without touching
 * the list.
 */
#include "screens/StatsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "frame/InputManager.h"
#include "save/HistoryStore.h"
#include "screens/ShareInbox.h"

namespace game {

namespace {
const char* EndText(PlayEnd end) {
    switch (end) {
        case PlayEnd::NoMoveLeft: return "no move left";
        case PlayEnd::TimeOver: return "time's up";
        case PlayEnd::BombWentOff: return "a bomb went off";
        default: return "unfinished";
    }
}

// Also activates the object, because a chart piece or bar hidden for a mode with fewer games has
// to come back when the next mode needs it.
void Place(GameObject* go, float x, float y, float width, float height) {
    go->SetLocalPosition({x, y, 0});
    go->SetSize({width, height});
    go->SetActive(true);
}
}  // namespace

// Reopens on the mode shown last and reads the history again, so games finished since then are
// included.
void StatsScreen::OnEnable() { ShowMode(mode_); }

void StatsScreen::ShowMode(GameMode mode) {
    mode_ = mode;
    // The tabs follow the enum order from CLASSIC on: tab 0 is CLASSIC, tab 1 the mode after it.
    // OnTabPressed does the reverse sum, so the two must change together.
    const int tab = static_cast<int>(mode) - static_cast<int>(GameMode::CLASSIC);
    for (int i = 0; i < static_cast<int>(tabFaces.size()); ++i)
        if (Image* face = tabFaces[i].get()) face->SetSprite(i == tab ? tabSelectedFace : tabFace);
    if (Text* t = txtMode.get()) t->SetText(GameModeName(mode));

    const std::vector<GameRecord>& games = HistoryStore::Instance()->Games(false).Games(mode);
    const Statistics s = Statistics::Of(games);
    const bool empty = s.games == 0;
    if (GameObject* f = figures.get()) f->SetActive(!empty);
    if (Text* t = txtEmpty.get()) t->gameObject()->SetActive(empty);
    if (GameObject* c = chart.get()) c->SetActive(!empty);
    if (GameObject* h = histogram.get()) h->SetActive(!empty);
    auto set = [](const Ref<Text>& label, const std::string& text) {
        if (Text* t = label.get()) t->SetText(text);
    };
    set(txtGames, Figure(s.games));
    set(txtBest, Figure(s.best));
    set(txtMean, Figure(s.meanScore));
    set(txtMedian, Figure(s.medianScore));
    set(txtClears, Figure(s.clearsPerGame, 1));
    set(txtLongest, Figure(s.longestGame));
    // With no games the chart and histogram are hidden above, and their pieces keep the layout of
    // the mode drawn before.
    if (!empty) {
        DrawChart(s);
        DrawHistogram(s);
    }
    // Points at the store's own list, which ShowPage reads again at each page turn, so it must be
    // set before ShowPage runs.
    games_ = &games;
    ShowPage(0);
}

// Clamps the page, so the paging buttons can pass page_ - 1 or page_ + 1 unchecked. An empty list
// still has one page, with its rows hidden.
void StatsScreen::ShowPage(int page) {
    const int count = games_ ? static_cast<int>(games_->size()) : 0;
    // Rounds up, so a part-filled last page counts: if LIST_ROWS were 5, 12 games would give (12 +
    // 4) / 5 = 3 pages.
    const int pages = std::max(1, (count + LIST_ROWS - 1) / LIST_ROWS);
    page_ = std::clamp(page, 0, pages - 1);
    listed_.clear();
    // Counts from the end of the list, so page 0 starts with its last entry. With 12 games and 5
    // rows, page 0 takes indexes 11 to 7 and page 2 takes 1 and 0.
    for (int i = page_ * LIST_ROWS; i < count && i < (page_ + 1) * LIST_ROWS; ++i)
        listed_.push_back((*games_)[count - 1 - i]);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < listed_.size()) rows[i].Show({GameLine(listed_[i])});
        else rows[i].Hide();
    }
    if (GameObject* b = btnNewer.get()) b->SetActive(page_ > 0);
    if (GameObject* b = btnOlder.get()) b->SetActive(page_ + 1 < pages);
}

void StatsScreen::OnNewerPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ShowPage(page_ - 1);
}

void StatsScreen::OnOlderPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ShowPage(page_ + 1);
}

// Lays out pieces already in the scene, hiding the spare ones. Positions are relative to the
// centre of the area, hence the -width / 2 and -height / 2.
void StatsScreen::DrawChart(const Statistics& s) {
    GameObject* area = chart.get();
    if (!area) return;
    const float width = area->size().x, height = area->size().y;
    const int n = static_cast<int>(s.lastScores.size());
    const float pitch = width / std::max(n, 1);
    // At least 1, so that yOf never divides by zero when the scores are all 0.
    const int top = std::max(1, s.lastBestIndex >= 0 ? s.lastScores[s.lastBestIndex] : 1);
    // Score 0 lies on the bottom edge and top on the upper edge. With height 200 and top 1000, a
    // score of 250 gives -100 + 50 = -50.
    auto yOf = [&](int score) { return -height / 2 + height * static_cast<float>(score) / top; };
    // A step line: a level stroke per game, joined to the next by an upright stroke.
    for (int i = 0; i < static_cast<int>(chartSteps.size()); ++i) {
        GameObject* step = chartSteps[i].get();
        if (!step) continue;
        if (i >= n) {
            step->SetActive(false);
            continue;
        }
        Place(step, -width / 2 + pitch * (i + 0.5f), yOf(s.lastScores[i]), std::max(pitch, LINE_WIDTH), LINE_WIDTH);
    }
    for (int i = 0; i < static_cast<int>(chartRisers.size()); ++i) {
        GameObject* riser = chartRisers[i].get();
        if (!riser) continue;
        // n games have n - 1 joins, so the last game gets no riser.
        if (i + 1 >= n) {
            riser->SetActive(false);
            continue;
        }
        const float a = yOf(s.lastScores[i]), b = yOf(s.lastScores[i + 1]);
        // Stands on the border between two games, midway between their levels. The extra
        // LINE_WIDTH lets it cover the full thickness of both strokes, so the corners close.
        Place(riser, -width / 2 + pitch * (i + 1), (a + b) / 2, LINE_WIDTH, std::abs(a - b) + LINE_WIDTH);
    }
    if (GameObject* mark = chartBest.get(); mark && s.lastBestIndex >= 0)
        Place(mark, -width / 2 + pitch * (s.lastBestIndex + 0.5f), yOf(top), MARK_SIDE, MARK_SIDE);
    if (Text* t = txtChartTop.get()) t->SetText("best " + Figure(top));
}

void StatsScreen::DrawHistogram(const Statistics& s) {
    GameObject* area = histogram.get();
    if (!area) return;
    const float width = area->size().x, height = area->size().y;
    const int most = std::max(1, *std::max_element(s.histogram.begin(), s.histogram.end()));
    const int bins = static_cast<int>(s.histogram.size());
    const float pitch = width / std::max(bins, 1);
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        GameObject* bar = bars[i].get();
        if (!bar) continue;
        if (i >= bins || s.histogram[i] == 0) {
            bar->SetActive(false);
            continue;
        }
        // The fullest bin takes the whole height; MIN_BAR keeps a bin with few games visible
        // beside it. With height 100 and most 8, a count of 2 gives 25, centred at -50 + 12.5 so
        // that the bar stands on the bottom edge.
        const float h = std::max(MIN_BAR, height * s.histogram[i] / most);
        Place(bar, -width / 2 + pitch * (i + 0.5f), -height / 2 + h / 2, pitch - BAR_GAP, h);
    }
    if (Text* t = txtHistogramLow.get()) t->SetText("0");
    // The upper end of the last bin, not the best score: 10 bins of width 500 are labelled "5
    // 000".
    if (Text* t = txtHistogramHigh.get()) t->SetText(Figure(s.binWidth * bins));
}

void StatsScreen::OnTabPressed(int tab) {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ShowMode(static_cast<GameMode>(static_cast<int>(GameMode::CLASSIC) + tab));
}

void StatsScreen::OnRowPressed(int row) {
    // The range is tested before the gate, so a press on a row without a game never reaches
    // ButtonGate.
    if (row < 0 || row >= static_cast<int>(listed_.size()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (ReviewScreen* r = review.get()) r->Show(listed_[row]);
}

void StatsScreen::OnPasteCodePressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    std::string message;
    const std::optional<GameRecord> record = ShareInbox::FromClipboard(message);
    if (record) {
        if (ReviewScreen* r = review.get()) r->Show(*record);
        return;
    }
    if (Toast* t = toast.get()) t->Show(message);
}

std::string StatsScreen::Figure(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string digits = buffer;
    // Thousands apart, so a long score reads at a glance.
    const size_t point = digits.find('.');
    const size_t whole = point == std::string::npos ? digits.size() : point;
    const size_t sign = digits[0] == '-' ? 1 : 0;
    // Works leftwards from the end of the whole part, so an insertion does not shift the places
    // still to come. "1234567" becomes "1234 567", then "1 234 567". Counting the sign keeps
    // "-123" from becoming "- 123".
    for (size_t at = whole; at > sign + 3; at -= 3) digits.insert(at - 3, " ");
    return digits;
}

std::string StatsScreen::GameLine(const GameRecord& record) {
    return Figure(record.score) + " points, " + std::to_string(record.moves) + " drops, " + EndText(record.end);
}

}  // namespace game
