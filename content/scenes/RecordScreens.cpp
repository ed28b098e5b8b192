// The statistics, daily challenge and review screens.
#include <initializer_list>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/Layout.h"
#include "content/scenes/RecordScreensBuilder.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "play/BoardMask.h"
#include "records/DailyBook.h"
#include "records/Statistics.h"
#include "screens/DailyScreen.h"
#include "screens/RecordRow.h"
#include "screens/ReviewScreen.h"
#include "screens/StatsScreen.h"
#include "screens/Toast.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;
namespace P = palette;

// Builds the statistics, daily challenge and review pop-ups, and hands each screen component the
// labels, images and nodes it later fills. TallPopup starts each one with the shared frame, title
// and close button; the builder adds the content, and ScreensBuilder::FinishPopup ends it by
// adding the clips and hiding the screen. No records are read here: labels start empty or at a
// placeholder, and list rows and chart pieces start hidden. Callbacks that carry an index hold a
// Ref to the component and check it before the call. Art lists makers for the same faces, to be
// drawn ahead.
constexpr Vector2 kTallWindow{680, 1200};
// Puts the title at 600 - 56 = 544 in the tall windows and at 390 - 56 = 334 in the daily one.
constexpr float kTitleDrop = 56;  // from a window's top edge to its title's middle
constexpr int kTitleSize = 44;
constexpr Vector2 kTitleBox{380, 64};  // clear of the close button in the corner
constexpr int kCaptionSize = 22;
constexpr int kSmallSize = 24;
constexpr int kLineSize = 26;
constexpr Color kChartBack = P::Rgb(24, 36, 66);
constexpr Color kLine = P::kAccent;
constexpr Color kBar = P::Rgb(96, 140, 220);
constexpr float kChartRadius = 16;
// This file's own size, wider than the game-over toast's 480; the unnamed namespaces keep the two
// constants of this name apart.
constexpr Vector2 kToastSize{620, 64};
constexpr int kToastSize_Font = 24;
// --- statistics ---
constexpr Vector2 kTab{112, L::kMinControlSide};
// Tabs are 112 wide, so 12 is left between them; five reach from -304 to 304 inside a window of
// -340 to 340.
constexpr float kTabPitch = 124;
constexpr float kTabsDrop = 162;
constexpr float kModeNameDrop = 240;
// The y of each row is 600 less its drop: 290 and 208. The second row's captions end at 167, just
// above the chart's caption, which reaches up to 160.
constexpr float kFigureRowsDrop[2] = {310, 392};
constexpr float kFigureColumn = 220;
constexpr Vector2 kFigureBox{210, 50};
constexpr int kFigureSize = 40;
constexpr Vector2 kChartBackSize{620, 150};
// Leaves 20 at each side of the plate and 15 above and below, so that lines don't touch its
// rounded corners.
constexpr Vector2 kChartArea{580, 120};
constexpr float kChartY = 50;
constexpr Vector2 kHistogramBackSize{620, 100};
constexpr Vector2 kHistogramArea{580, 76};
// The plate spans -72 to -172. Its caption fits between it and the chart's lower edge at -25, and
// the labels below it end at -205.
constexpr float kHistogramY = -122;
constexpr Vector2 kListRow{620, L::kMinControlSide};
constexpr float kListTextInset = 12;  // as a text button's caption
constexpr float kCaptionLift = 3;     // as a text button's caption
// There is room for three rows, at -255, -353 and -451. A fourth would be at -549, right on the
// PASTE CODE button.
constexpr float kFirstRowY = -255, kRowPitch = 98;
constexpr Vector2 kPasteButton{360, L::kMinControlSide};
constexpr float kPasteY = -548;
constexpr Vector2 kPageButton{120, L::kMinControlSide};
// The page buttons span 190 to 310 on either side: 10 clear of the 360 wide PASTE CODE, and flush
// with the ends of the 620 wide list rows.
constexpr float kPageButtonX = 250;  // either side of PASTE CODE
// --- daily ---
constexpr Vector2 kDailyWindow{620, 780};
constexpr Vector2 kDayTile{76, 110};
// Leaves 8 between tiles. Seven take 6 * 84 + 76 = 580 of the window's 620; an eighth wouldn't
// fit.
constexpr float kDayPitch = 84;
constexpr float kDayTilesY = 50;
constexpr float kDayRadius = 16;
constexpr Vector2 kDailyPlay{420, 110};
// --- review ---
constexpr float kCellPitch = 46, kCellSide = 42, kCellRadius = 6;
constexpr float kBoardY = -80;
constexpr float kBoardPad = 10;
constexpr float kCostFirstY = 384, kCostPitch = 98;
constexpr Vector2 kCostRow{620, L::kMinControlSide};
constexpr float kCostTextInset = 30;
constexpr Vector2 kProgress{560, 24};
// The same height as the first cost row, which is built hidden, so the bar and the rows take turns
// in one place.
constexpr float kProgressY = 384;
constexpr Vector2 kSliderTrack{560, 16};
// Reaches 30 past each end of the track. The handle's half width is 20, so even at an end it lies
// wholly inside the touch area.
constexpr Vector2 kSliderTouch{620, L::kMinControlSide};
constexpr float kSliderY = -438;
constexpr float kHandleSide = 40;
constexpr Vector2 kStepButton{170, L::kMinControlSide};
constexpr Vector2 kPlayButton{130, L::kMinControlSide};
constexpr float kStepButtonX = 200, kStepButtonsY = -540;

Color Shade(Color c) { return Color::Lerp(c, Color{0, 0, 0, 1}, 0.3f); }

SpritePtr ToastFace() {
    return SpriteFactory::RoundedRect(kToastSize, kToastSize.y / 2, P::kPanelRaised, P::kPanelRaised, P::kPanelBorder, 2);
}
// White at the top and slightly darker below, so that the image's colour tints it: one sprite
// serves played, today's and missed days.
SpritePtr DayTileFace() {
    return SpriteFactory::RoundedRect(kDayTile, kDayRadius, Color::white(), Color{0.86f, 0.88f, 0.94f, 1});
}
// The cells themselves cover COLUMNS * 46 - 4, so the rim is (10 + 4) / 2 = 7 on each side. Nine
// columns, for example, give 424. The side counts columns alone and is used for the height too, so
// ROWS has to equal COLUMNS.
float ReviewBoardSide() { return game::BoardMask::COLUMNS * kCellPitch + kBoardPad; }
SpritePtr ReviewBoardFace() {
    return SpriteFactory::RoundedRect({ReviewBoardSide(), ReviewBoardSide()}, kChartRadius, P::kBoardSeam, P::kBoardSeam);
}
SpritePtr ReviewCellFace() {
    return SpriteFactory::RoundedRect({kCellSide, kCellSide}, kCellRadius, Color::white(), Color::white());
}

// A tall pop-up with its title and close button, and the screen's own part added to it.
template <class Screen>
Screen* TallPopup(GameObject* layer, const char* name, Vector2 size, const char* title, GameObject** window) {
    // PopupScreen fills in `window`, so the lines below may use it only after this call.
    GameObject* screen = ScreensBuilder::PopupScreen(layer, name, size, window, L::kMenuDimAlpha);
    Screen* part = screen->AddComponent<Screen>();
    // Calls for a Screen derived from RecordScreen, or it won't compile. The close callback is a
    // member of that base, and this gives Call a pointer of the same type.
    game::RecordScreen* record = part;
    const float top = size.y / 2;
    UiKit::Label(*window, "Title", title, kTitleSize, P::kText, {0, top - kTitleDrop, 0}, kTitleBox, true)
        ->SetShrinkToFit(true);
    UiKit::IconButton(*window, "btn_close", Icon::Close, L::kCloseButton,
                      {size.x / 2 - L::kCloseButtonInset, top - L::kCloseButtonInset, 0}, P::kDanger,
                      Shade(P::kDanger), UiKit::Call(record, &game::RecordScreen::OnCloseButtonPressed));
    // Returns the component, not the screen's node: builders need it at once for the fields, and
    // reach the node through gameObject().
    return part;
}

Text* Line(GameObject* parent, const std::string& name, int size, Color color, float y, float width = 600,
           bool bold = false) {
    // The box is 1.5 times the font size high, so a size of 26 gets 39. The text starts empty, and
    // a long one shrinks to the width instead of running over.
    Text* t = UiKit::Label(parent, name, "", size, color, {0, y, 0}, {width, size * 1.5f}, bold);
    t->SetShrinkToFit(true);
    return t;
}

GameObject* ChartBack(GameObject* parent, const std::string& name, Vector2 size, float y) {
    GameObject* back = UiKit::Node(parent, name, size, {0, y, 0});
    UiKit::AddImage(back, SpriteFactory::RoundedRect(size, kChartRadius, kChartBack, kChartBack), Color::white(), false);
    return back;
}

// A one by one plain square, hidden. The charts are made of these: they are created once here, and
// the screen then stretches, places and shows the ones it needs.
GameObject* Bit(GameObject* parent, const std::string& name, Color color) {
    GameObject* go = UiKit::Node(parent, name, {1, 1});
    UiKit::AddImage(go, nullptr, color, false);
    go->SetActive(false);
    return go;
}

// A line of a list row: its label, centred `y` above the row's middle, as wide as the row less
// the row's text inset.
struct RowLine {
    const char* name;
    int fontSize;
    Color color;
    float y;
    float height;
    bool bold;
};

// The `index`th row of a record screen's list, named `prefix` + index: a button face of `size`
// at `y`, telling `pressed` its index while `screen` lives, with its lines' labels (shrunk to
// fit); hidden until the screen fills it.
template <class Screen>
game::RecordRow ListRow(GameObject* window, const std::string& prefix, Vector2 size, float y, Color face, Color lip,
                        float textInset, Screen* screen, void (Screen::*pressed)(int), int index,
                        std::initializer_list<RowLine> lines) {
    GameObject* row = UiKit::Node(window, prefix + std::to_string(index), size, {0, y, 0});
    UiKit::AddImage(row, UiKit::TextButtonFace(size, face, lip), Color::white(), true);
    game::RecordRow parts;
    parts.row = row;
    for (const RowLine& line : lines) {
        // The box narrows by the inset as a whole, half at each side: a list row's text gets 620 -
        // 12 = 608 and a cost row's 620 - 30 = 590.
        Text* text = UiKit::Label(row, line.name, "", line.fontSize, line.color, {0, line.y, 0},
                                  {size.x - textInset, line.height}, line.bold);
        text->SetShrinkToFit(true);
        // Kept in the order of `lines`, so the screen finds a label by its position in the list
        // passed here.
        parts.lines.emplace_back(text);
    }
    // The callback holds a Ref, not the bare pointer, so a press after the screen is gone does
    // nothing.
    Ref<Screen> ref(screen);
    // The index is copied into the callback. It's the row's place on the screen, so row 2 reports
    // 2 whatever it currently shows; the screen has to work out the entry.
    row->AddComponent<Button>()->AddListener([ref, pressed, index] {
        if (Screen* s = ref.get()) (s->*pressed)(index);
    });
    row->SetActive(false);
    return parts;
}

// The message label is as large as the toast and shrinks to it. The toast itself is hidden until
// there is something to tell.
game::Toast* ScreenToast(GameObject* window, float y) {
    GameObject* toast = UiKit::Node(window, "StatsToast", kToastSize, {0, y, 0});
    UiKit::AddImage(toast, ToastFace(), Color::white(), false);
    auto* part = toast->AddComponent<game::Toast>();
    part->txtMessage = UiKit::Label(toast, "txtMessage", "", kToastSize_Font, P::kText, {}, kToastSize);
    part->txtMessage->SetShrinkToFit(true);
    toast->SetActive(false);
    return part;
}
}  // namespace

// As in PopupArt, each entry is a function that draws nothing until called. Sizes and colours
// repeat those in the builders below, so a changed button or plate has to be changed here as well.
std::vector<RecordScreensBuilder::ArtMaker> RecordScreensBuilder::Art() {
    return {
        [] { return UiKit::PanelFace(kTallWindow, P::kPanelRaised, P::kPanel, L::kCornerRadius); },
        [] { return UiKit::PanelFace(kDailyWindow, P::kPanelRaised, P::kPanel, L::kCornerRadius); },
        [] { return UiKit::IconButtonFace(L::kCloseButton, P::kDanger, Shade(P::kDanger)); },
        // statistics
        [] { return UiKit::IconButtonFace(kTab, P::kButton, P::kButtonDark); },
        [] { return UiKit::IconButtonFace(kTab, P::kConfirm, P::kConfirmDark); },
        [] { return SpriteFactory::RoundedRect(kChartBackSize, kChartRadius, kChartBack, kChartBack); },
        [] { return SpriteFactory::RoundedRect(kHistogramBackSize, kChartRadius, kChartBack, kChartBack); },
        [] { return UiKit::TextButtonFace(kListRow, P::kButton, P::kButtonDark); },
        [] { return UiKit::TextButtonFace(kPasteButton, P::kConfirm, P::kConfirmDark); },
        [] { return UiKit::TextButtonFace(kPageButton, P::kButton, P::kButtonDark); },
        [] { return ToastFace(); },
        // daily challenge
        [] { return DayTileFace(); },
        [] { return UiKit::TextButtonFace(kDailyPlay, P::kConfirm, P::kConfirmDark); },
        // review
        [] { return SpriteFactory::RoundedRect(kProgress, kProgress.y / 2, kChartBack, kChartBack); },
        [] { return SpriteFactory::RoundedRect(kProgress, kProgress.y / 2, P::kAccent, P::kAccentDark); },
        [] { return UiKit::TextButtonFace(kCostRow, P::kButtonDark, Shade(P::kButtonDark)); },
        [] { return ReviewBoardFace(); },
        [] { return ReviewCellFace(); },
        [] { return SpriteFactory::RoundedRect(kSliderTrack, kSliderTrack.y / 2, kChartBack, kChartBack); },
        [] { return SpriteFactory::RoundedRect(kSliderTrack, kSliderTrack.y / 2, P::kAccent, P::kAccentDark); },
        [] { return SpriteFactory::RoundedRect({kHandleSide, kHandleSide}, kHandleSide / 2, P::kText, P::kTextMuted); },
        [] { return UiKit::TextButtonFace(kStepButton, P::kButton, P::kButtonDark); },
        [] { return UiKit::IconButtonFace(kPlayButton, P::kConfirm, P::kConfirmDark); },
    };
}

GameObject* RecordScreensBuilder::StatsScreen(GameObject* layer) {
    GameObject* window = nullptr;
    auto* stats = TallPopup<game::StatsScreen>(layer, game::StatsScreen::SCREEN_NAME, kTallWindow, "STATISTICS", &window);
    GameObject* screen = stats->gameObject();
    const float top = kTallWindow.y / 2;

    // The order is the tabs' meaning: a tab's position here is the number OnTabPressed receives
    // and its place in tabFaces. The loop's 5 is the length of this list.
    const Icon icons[] = {Icon::Modes, Icon::Clock, Icon::Bomb, Icon::LevelUp, Icon::Star};
    // The screen gets both faces so that it can mark the chosen tab by swapping sprites; all tabs
    // are built with the plain one.
    stats->tabFace = UiKit::IconButtonFace(kTab, P::kButton, P::kButtonDark);
    stats->tabSelectedFace = UiKit::IconButtonFace(kTab, P::kConfirm, P::kConfirmDark);
    for (int i = 0; i < 5; ++i) {
        // A fresh Ref for each tab's callback, with `i` copied along, so that each tab keeps its
        // own number after the loop ends.
        Ref<game::StatsScreen> ref(stats);
        Button* tab = UiKit::IconButton(window, "btn_tab_" + std::to_string(i), icons[i], kTab,
                                        {(i - 2) * kTabPitch, top - kTabsDrop, 0}, P::kButton, P::kButtonDark, [ref, i] {
                                            if (auto* s = ref.get()) s->OnTabPressed(i);
                                        });
        stats->tabFaces.emplace_back(tab->gameObject()->GetComponent<Image>());
    }
    stats->txtMode = Line(window, "txtStatsMode", L::kLabelFontSize, P::kText, top - kModeNameDrop, 400, true);

    // Groups the six figures under one node, so the screen can hide them together and show
    // txtEmpty, which stands at the height of their first row.
    GameObject* figures = UiKit::Node(window, "Figures", {kTallWindow.x, 200});
    stats->figures = figures;
    struct FigureSpot {
        const char* name;
        const char* caption;
        // A pointer to the member that gets the label, so a name, a caption and their field stay
        // together in one table row instead of in six copies of the code.
        Ref<Text> game::StatsScreen::*field;
    };
    const FigureSpot spots[] = {
        {"txtStatsGames", "GAMES", &game::StatsScreen::txtGames},     {"txtStatsBest", "BEST", &game::StatsScreen::txtBest},
        {"txtStatsMean", "AVERAGE", &game::StatsScreen::txtMean},     {"txtStatsMedian", "MEDIAN", &game::StatsScreen::txtMedian},
        {"txtStatsClears", "CLEARS / GAME", &game::StatsScreen::txtClears},
        {"txtStatsLongest", "LONGEST (DROPS)", &game::StatsScreen::txtLongest},
    };
    for (int i = 0; i < 6; ++i) {
        // Three to a row: index 4, CLEARS / GAME, gets x = (4 % 3 - 1) * 220 = 0 and, with 4 / 3 =
        // 1, the second row's y of 208.
        const float x = (i % 3 - 1) * kFigureColumn, y = top - kFigureRowsDrop[i / 3];
        // Number and caption are set about the row's y: the number's box ends 11 below it, exactly
        // where the caption's begins. BEST, index 1, is the one in the warm colour.
        Text* number = UiKit::Label(figures, spots[i].name, "0", kFigureSize, i == 1 ? P::kWarm : P::kText,
                                    {x, y + 14, 0}, kFigureBox, true);
        number->SetShrinkToFit(true);
        UiKit::Label(figures, std::string(spots[i].name) + "Caption", spots[i].caption, kCaptionSize, P::kTextMuted,
                     {x, y - 26, 0}, {kFigureBox.x, 30})
            ->SetShrinkToFit(true);
        stats->*(spots[i].field) = number;
    }
    stats->txtEmpty = Line(window, "txtEmpty", L::kLabelFontSize - 4, P::kTextMuted, top - kFigureRowsDrop[0]);
    stats->txtEmpty->SetText(game::StatsScreen::EMPTY_MESSAGE);

    // The chart and the histogram, each on a darker plate with its caption above.
    GameObject* chartBack = ChartBack(window, "ChartBack", kChartBackSize, kChartY);
    GameObject* chart = UiKit::Node(chartBack, "Chart", kChartArea);
    // The 50 is plain text, not taken from CHART_GAMES, so a change of that constant has to be
    // made here too. The caption takes the plate's left half, and txtChartTop the right.
    UiKit::Label(chartBack, "Caption", "LAST 50 SCORES", kCaptionSize, P::kTextMuted,
                 {-kChartBackSize.x / 4, kChartBackSize.y / 2 + 20, 0}, {kChartBackSize.x / 2, 30}, false,
                 TextAlign::MiddleLeft);
    stats->txtChartTop = UiKit::Label(chartBack, "txtChartTop", "", kCaptionSize, P::kWarm,
                                      {kChartBackSize.x / 4, kChartBackSize.y / 2 + 20, 0},
                                      {kChartBackSize.x / 2, 30}, true, TextAlign::MiddleRight);
    for (int i = 0; i < game::Statistics::CHART_GAMES; ++i) {
        stats->chartSteps.emplace_back(Bit(chart, "Step-" + std::to_string(i), kLine));
        // A riser joins two neighbouring steps, so there is one fewer: five steps would have four
        // risers.
        if (i + 1 < game::Statistics::CHART_GAMES)
            stats->chartRisers.emplace_back(Bit(chart, "Riser-" + std::to_string(i), kLine));
    }
    stats->chartBest = Bit(chart, "BestMark", P::kWarm);
    stats->chart = chart;

    GameObject* histogramBack = ChartBack(window, "HistogramBack", kHistogramBackSize, kHistogramY);
    GameObject* histogram = UiKit::Node(histogramBack, "Histogram", kHistogramArea);
    stats->histogram = histogram;
    UiKit::Label(histogramBack, "Caption", "ALL SCORES", kCaptionSize, P::kTextMuted,
                 {-kHistogramBackSize.x / 4, kHistogramBackSize.y / 2 + 20, 0}, {kHistogramBackSize.x / 2, 30}, false,
                 TextAlign::MiddleLeft);
    // One bar for each bin, in bin order, so bars[i] belongs to bin i.
    for (int i = 0; i < game::Statistics::HISTOGRAM_BINS; ++i)
        stats->bars.emplace_back(Bit(histogram, "Bar-" + std::to_string(i), kBar));
    stats->txtHistogramLow = UiKit::Label(histogramBack, "txtLow", "0", kCaptionSize, P::kTextMuted,
                                          {-kHistogramBackSize.x / 4, -kHistogramBackSize.y / 2 - 18, 0},
                                          {kHistogramBackSize.x / 2, 30}, false, TextAlign::MiddleLeft);
    stats->txtHistogramHigh = UiKit::Label(histogramBack, "txtHigh", "", kCaptionSize, P::kTextMuted,
                                           {kHistogramBackSize.x / 4, -kHistogramBackSize.y / 2 - 18, 0},
                                           {kHistogramBackSize.x / 2, 30}, false, TextAlign::MiddleRight);

    // Each row goes into `rows` at the index it reports when pressed, so the two numbers must stay
    // the same.
    for (int i = 0; i < game::StatsScreen::LIST_ROWS; ++i)
        stats->rows.push_back(ListRow(window, "btn_game_", kListRow, kFirstRowY - i * kRowPitch, P::kButton,
                                      P::kButtonDark, kListTextInset, stats, &game::StatsScreen::OnRowPressed, i,
                                      {{"Caption", kLineSize, P::kText, kCaptionLift, kListRow.y, true}}));
    Button* paste = UiKit::TextButton(window, "btn_paste_code", "PASTE CODE", kPasteButton, {0, kPasteY, 0},
                                      P::kConfirm, P::kConfirmDark,
                                      UiKit::Call(stats, &game::StatsScreen::OnPasteCodePressed));
    paste->gameObject()->FindChild("Caption")->GetComponent<Text>()->SetFontSize(L::kButtonFontSize - 8);
    // The node is kept rather than the button, so that the screen can show or hide it with the
    // pages there are. The same goes for btnOlder.
    stats->btnNewer = UiKit::TextButton(window, "btn_newer", "<", kPageButton, {-kPageButtonX, kPasteY, 0}, P::kButton,
                                        P::kButtonDark, UiKit::Call(stats, &game::StatsScreen::OnNewerPressed))
                          ->gameObject();
    stats->btnOlder = UiKit::TextButton(window, "btn_older", ">", kPageButton, {kPageButtonX, kPasteY, 0}, P::kButton,
                                        P::kButtonDark, UiKit::Call(stats, &game::StatsScreen::OnOlderPressed))
                          ->gameObject();
    // One control's height above PASTE CODE, so the message covers the lower end of the list and
    // not the buttons.
    stats->toast = ScreenToast(window, kPasteY + L::kMinControlSide);
    ScreensBuilder::FinishPopup(screen, window);
    return screen;
}

GameObject* RecordScreensBuilder::DailyScreen(GameObject* layer) {
    GameObject* window = nullptr;
    auto* daily = TallPopup<game::DailyScreen>(layer, game::DailyScreen::SCREEN_NAME, kDailyWindow, "DAILY CHALLENGE", &window);
    GameObject* screen = daily->gameObject();
    const float top = kDailyWindow.y / 2;
    daily->txtDate = Line(window, "txtDate", kLineSize, P::kTextMuted, top - 130, 440);
    daily->txtBest = Line(window, "txtDailyBest", L::kLabelFontSize + 4, P::kWarm, top - 196, 560, true);
    GameObject* days = UiKit::Node(window, "Days", {game::DailyBook::ROW_DAYS * kDayPitch, kDayTile.y},
                                   {0, kDayTilesY, 0});
    // Made once and shared by all the tiles, which differ only in their image's colour.
    const SpritePtr face = DayTileFace();
    for (int d = 0; d < game::DailyBook::ROW_DAYS; ++d) {
        // Centres the row for any number of days. The 2.0f matters: six tiles run from -210 to
        // 210, while whole-number division would shift them to -168 to 252.
        GameObject* tile = UiKit::Node(days, "Day-" + std::to_string(d), kDayTile,
                                       {(d - (game::DailyBook::ROW_DAYS - 1) / 2.0f) * kDayPitch, 0, 0});
        game::DailyScreen::DayTile parts;
        parts.face = UiKit::AddImage(tile, face, P::kButtonDark, false);
        parts.day = UiKit::Label(tile, "txtWeekday", "", kCaptionSize, P::kText, {0, 28, 0}, {kDayTile.x - 8, 30}, true);
        parts.score = UiKit::Label(tile, "txtDayScore", "", kSmallSize, P::kText, {0, -16, 0}, {kDayTile.x - 8, 36}, true);
        parts.score->SetShrinkToFit(true);
        // Pushed in order, so dayTiles[d] is the tile named Day-d, counted from the left.
        daily->dayTiles.push_back(parts);
    }
    // The three colours tint the pale tile face. The one given at building is just a start, until
    // the screen sets a day's own.
    daily->playedColor = P::kConfirm;
    daily->todayColor = P::kButton;
    daily->missedColor = P::kBackgroundTop;  // a hole in the row
    daily->txtStreak = Line(window, "txtStreak", kLineSize + 4, P::kText, -70, 560, true);
    UiKit::Label(window, "About", "One deal for everyone, new each day", kSmallSize, P::kTextMuted, {0, -130, 0},
                 {560, 36})
        ->SetShrinkToFit(true);
    Button* play = UiKit::TextButton(window, "btn_daily_play", "PLAY", kDailyPlay, {0, -top + 110, 0}, P::kConfirm,
                                     P::kConfirmDark, UiKit::Call(daily, &game::DailyScreen::OnPlayButtonPressed));
    // Handed over as a node, so that the screen can act on the whole button, face and caption
    // together.
    daily->btnPlay = play->gameObject();
    ScreensBuilder::FinishPopup(screen, window);
    return screen;
}

GameObject* RecordScreensBuilder::ReviewScreen(GameObject* layer) {
    GameObject* window = nullptr;
    auto* review = TallPopup<game::ReviewScreen>(layer, game::ReviewScreen::SCREEN_NAME, kTallWindow, "REVIEW", &window);
    GameObject* screen = review->gameObject();
    const float top = kTallWindow.y / 2;
    review->txtTitle = Line(window, "txtReviewGame", kLineSize, P::kTextMuted, top - 112, 440);
    review->txtStatus = Line(window, "txtReviewStatus", kSmallSize, P::kText, top - 146, 600, true);

    GameObject* progress = UiKit::Node(window, "Progress", kProgress, {0, kProgressY, 0});
    UiKit::AddImage(progress, SpriteFactory::RoundedRect(kProgress, kProgress.y / 2, kChartBack, kChartBack),
                    Color::white(), false);
    // Starts as wide as the bar, so until the screen sets it the bar looks full.
    GameObject* fill = UiKit::Node(progress, "Fill", kProgress);
    review->progressFill =
        UiKit::AddImage(fill, SpriteFactory::RoundedRect(kProgress, kProgress.y / 2, P::kAccent, P::kAccentDark),
                        Color::white(), false);
    review->progressBar = progress;

    // A deeper face than the other buttons, so that the warm cost keeps 4.5 : 1 on it.
    for (int i = 0; i < game::Review::COSTLIEST; ++i)
        review->costRows.push_back(ListRow(window, "btn_cost_", kCostRow, kCostFirstY - i * kCostPitch, P::kButtonDark,
                                           Shade(P::kButtonDark), kCostTextInset, review,
                                           &game::ReviewScreen::OnCostRowPressed, i,
                                           {{"txtHead", kSmallSize, P::kWarm, 20, 34, true},
                                            {"txtLine", kCaptionSize, P::kText, -18, 32, false}}));

    // Sized by the same function as the face, so the board's node and its sprite can't differ.
    const float side = ReviewBoardSide();
    GameObject* board = UiKit::Node(window, "ReviewBoard", {side, side}, {0, kBoardY, 0});
    UiKit::AddImage(board, ReviewBoardFace(), Color::white(), false);
    const SpritePtr cell = ReviewCellFace();
    // Row by row, so cell (r, c) is at r * COLUMNS + c both in its name and in `cells`; the screen
    // must count the same way.
    for (int r = 0; r < game::BoardMask::ROWS; ++r)
        for (int c = 0; c < game::BoardMask::COLUMNS; ++c) {
            // The middle cell is the origin, and y falls as r grows, so row 0 is at the top. On a
            // nine by nine board the first cell would be at (-184, 184).
            const Vector3 at{(c - (game::BoardMask::COLUMNS - 1) / 2.0f) * kCellPitch,
                             ((game::BoardMask::ROWS - 1) / 2.0f - r) * kCellPitch, 0};
            GameObject* go = UiKit::Node(board, "Cell-" + std::to_string(r * game::BoardMask::COLUMNS + c),
                                         {kCellSide, kCellSide}, at);
            review->cells.emplace_back(UiKit::AddImage(go, cell, P::kBoardTile, false));
        }
    // The cells share one white face, so a state is shown by colour alone, and the screen repaints
    // them at each step.
    review->emptyColor = P::kBoardTileAlt;
    review->filledColor = P::kButton;
    review->playedColor = P::kWarm;
    review->bestColor = P::kAccent;
    review->bothColor = P::kWarmDark;

    review->txtStep = Line(window, "txtStep", kLineSize + 2, P::kText, -318, 600, true);
    // Uses the colour of the played cells, as txtBest below uses that of the best ones, so each
    // line also tells which cells it speaks of. Change them in pairs.
    review->txtPlayed = Line(window, "txtPlayed", kSmallSize, P::kWarm, -354);
    review->txtBest = Line(window, "txtBestDrop", kSmallSize, P::kAccent, -386);

    GameObject* slider = UiKit::Node(window, "Slider", kSliderTouch, {0, kSliderY, 0});
    // Fully transparent but open to touches. The track, fill and handle take none, so without this
    // image a drag would find nothing to hit.
    UiKit::AddImage(slider, nullptr, Color{0, 0, 0, 0}, true);
    // The slider reports to the component through this pointer, which makes it the one control
    // here that isn't bound by a callback.
    slider->AddComponent<game::ReviewSlider>()->screen = review;
    GameObject* track = UiKit::Node(slider, "Track", kSliderTrack);
    UiKit::AddImage(track, SpriteFactory::RoundedRect(kSliderTrack, kSliderTrack.y / 2, kChartBack, kChartBack),
                    Color::white(), false);
    review->sliderFill = UiKit::AddImage(
        UiKit::Node(track, "Fill", kSliderTrack),
        SpriteFactory::RoundedRect(kSliderTrack, kSliderTrack.y / 2, P::kAccent, P::kAccentDark), Color::white(), false);
    // A child of the slider, not of the track. Both are centred on one point, so an x along the
    // track is the same for the handle.
    GameObject* handle = UiKit::Node(slider, "Handle", {kHandleSide, kHandleSide});
    UiKit::AddImage(handle, SpriteFactory::RoundedRect({kHandleSide, kHandleSide}, kHandleSide / 2, P::kText, P::kTextMuted),
                    Color::white(), false);
    review->sliderHandle = handle;
    // The length of the track, not of the wider touch area: the handle's middle travels 560, from
    // -280 to 280.
    review->sliderWidth = kSliderTrack.x;

    UiKit::TextButton(window, "btn_review_back", "BACK", kStepButton, {-kStepButtonX, kStepButtonsY, 0}, P::kButton,
                      P::kButtonDark, UiKit::Call(review, &game::ReviewScreen::OnBackButtonPressed));
    Button* play = UiKit::IconButton(window, "btn_review_play", Icon::Play, kPlayButton, {0, kStepButtonsY, 0},
                                     P::kConfirm, P::kConfirmDark,
                                     UiKit::Call(review, &game::ReviewScreen::OnPlayButtonPressed));
    // One button serves for play and pause: the screen changes this icon between the two sprites
    // below, and the press goes to OnPlayButtonPressed in both cases.
    review->playIcon = UiKit::IconOf(play);
    review->playSprite = Icons::Get(Icon::Play);
    review->pauseSprite = Icons::Get(Icon::Pause);
    UiKit::TextButton(window, "btn_review_next", "NEXT", kStepButton, {kStepButtonX, kStepButtonsY, 0}, P::kButton,
                      P::kButtonDark, UiKit::Call(review, &game::ReviewScreen::OnForwardButtonPressed));
    ScreensBuilder::FinishPopup(screen, window);
    return screen;
}

}  // namespace content
