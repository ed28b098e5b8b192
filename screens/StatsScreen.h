#pragma once
// The statistics screen ("Statistics"), opened from the main menu: a tab per mode, and for the
// chosen mode the games played, the best, mean and median score, clears per game and the longest
// game (records/Statistics), a line chart of the last scores with the best marked, a histogram
// of all the scores, and the games newest first, LIST_ROWS a page, each opening its review. Its
// PASTE CODE button opens the review of a game code on the clipboard. An empty history says so.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "play/GameMode.h"
#include "records/GameRecord.h"
#include "records/Statistics.h"
#include "screens/RecordRow.h"
#include "screens/RecordScreen.h"
#include "screens/ReviewScreen.h"
#include "screens/Toast.h"

namespace game {

class StatsScreen : public RecordScreen {
public:
    static constexpr const char* SCREEN_NAME = "Statistics";
    static constexpr const char* EMPTY_MESSAGE = "No games of this mode yet: play one!";
    static constexpr int LIST_ROWS = 3;
    static constexpr float LINE_WIDTH = 4;  // the chart's line, canvas units
    static constexpr float BAR_GAP = 6;     // between the histogram's bars
    static constexpr float MARK_SIDE = 18;  // the best score's mark on the chart
    static constexpr float MIN_BAR = 6;     // a bin of one game still shows

    // --- set in the scene ---
    std::vector<Ref<Image>> tabFaces;  // one per mode, CLASSIC first
    SpritePtr tabFace, tabSelectedFace;
    Ref<Text> txtMode;
    Ref<GameObject> figures;  // hidden for an empty history
    Ref<Text> txtGames, txtBest, txtMean, txtMedian, txtClears, txtLongest;
    Ref<Text> txtEmpty;
    Ref<GameObject> chart;  // its rectangle is the chart's area
    std::vector<Ref<GameObject>> chartSteps, chartRisers;  // CHART_GAMES and CHART_GAMES - 1
    Ref<GameObject> chartBest;
    Ref<Text> txtChartTop;
    Ref<GameObject> histogram;
    std::vector<Ref<GameObject>> bars;  // HISTOGRAM_BINS
    Ref<Text> txtHistogramLow, txtHistogramHigh;
    std::vector<RecordRow> rows;  // LIST_ROWS, newest game first; one line each
    Ref<GameObject> btnNewer, btnOlder;  // page through the list; shown where there is a page
    Ref<ReviewScreen> review;
    Ref<Toast> toast;

    void OnEnable() override;
    void ShowMode(GameMode mode);
    GameMode mode() const { return mode_; }

    void OnTabPressed(int tab);
    void OnRowPressed(int row);
    void OnNewerPressed();
    void OnOlderPressed();
    int page() const { return page_; }
    void OnPasteCodePressed();

    // "1 234", "12.5": a figure as the screen shows it.
    static std::string Figure(double value, int decimals = 0);
    // A listed game: "340 points, 58 drops, no move left"
    static std::string GameLine(const GameRecord& record);

private:
    void DrawChart(const Statistics& s);
    void DrawHistogram(const Statistics& s);
    void ShowPage(int page);
    GameMode mode_ = GameMode::CLASSIC;
    int page_ = 0;
    std::vector<GameRecord> listed_;  // what the rows show
    const std::vector<GameRecord>* games_ = nullptr;  // the mode's, oldest first
};

}  // namespace game
