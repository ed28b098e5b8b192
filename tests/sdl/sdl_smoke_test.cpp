// The desktop backend end to end: the real game on the dummy video driver and the software
// renderer boots into a game, and the 81 board cells appear on screen where the layout puts them.
#include <string>

#include "board/Block.h"
#include "content/scenes/Content.h"
#include "screens/DailyRewardScreen.h"
#include "engine/world/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRunLoop.h"
#include "tests/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

constexpr int kRows = 9, kColumns = 9;
constexpr double kFrame = 1.0 / 60;
constexpr int kBootFrames = 150;  // 2.5 s: the menu starts the first game after 1 s, its fade takes 0.8 s

// The board cells by name, [row][column]; the shapes' blocks share the naming, so only objects
// with a cell component count.
std::vector<std::vector<GameObject*>> FindCells(const Scene& scene) {
    std::vector<std::vector<GameObject*>> cells(kRows, std::vector<GameObject*>(kColumns, nullptr));
    scene.ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy() || !go.GetComponent<game::Block>()) return;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (go.name() == "Block-" + std::to_string(r) + "-" + std::to_string(c) && !cells[r][c]) cells[r][c] = &go;
    });
    return cells;
}

// The cell's rectangle on screen as the engine's camera places it (independent of the backend's
// own mapping).
Rect ScreenRect(const GameObject& go) {
    const Camera* camera = Camera::main();
    const Vector3 p = go.worldPosition(), s = go.worldScale();
    const Vector2 half{go.rectSize().x * s.x / 2, go.rectSize().y * s.y / 2};
    const Vector2 topLeft = camera->WorldToScreenPoint({p.x - half.x, p.y + half.y, 0});
    const Vector2 bottomRight = camera->WorldToScreenPoint({p.x + half.x, p.y - half.y, 0});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

sdltest::Pixels Read(sdl::SdlPlatform& platform) {
    sdltest::Pixels p;
    EXPECT_TRUE(platform.renderer().ReadPixels(p.argb, p.width, p.height)) << SDL_GetError();
    return p;
}

}  // namespace

TEST(SdlSmoke, TheGameBootsAndDrawsTheBoardCellsWhereTheLayoutPutsThem) {
    sdltest::SdlVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    sdltest::LogRecorder log;
    content::RegisterAll();
    sdl::SdlPlatform platform(sdltest::TestOptions());
    EXPECT_EQ(platform.renderer().driverName(), "software");
    // Today's reward already collected, so the menu goes straight into the first game.
    ASSERT_FALSE(platform.localDate().empty());
    platform.preferences().SetString(game::DailyRewardScreen::LAST_DATE_KEY, platform.localDate());
    {
        Engine engine(platform);
        SceneManager::LoadScene("Splash");
        sdl::SdlRunLoop loop(platform, engine, {});
        for (int i = 0; i < kBootFrames && !loop.quitting(); ++i) {
            loop.PumpEvents();
            platform.RefreshScreen();
            engine.Frame(kFrame);
            loop.PresentFrame();
        }
        ASSERT_FALSE(loop.quitting());
        Scene* scene = SceneManager::activeScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->name(), "MainScene");

        const auto cells = FindCells(*scene);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) ASSERT_NE(cells[r][c], nullptr) << "no cell Block-" << r << "-" << c;

        // Empty cells are transparent: the board's art paints their tiles (with seams too faint to
        // find after scaling). So first each empty cell's centre must show the board, not the
        // backdrop at the screen's edge; then, with every cell filled, each cell must change the
        // pixels inside its own rectangle and none beside the board.
        ASSERT_NE(Camera::main(), nullptr);
        platform.renderer().Draw(*scene);
        const sdltest::Pixels empty = Read(platform);
        for (auto& row : cells)
            for (GameObject* cell : row) cell->GetComponent<game::Block>()->SetBlockImage(0, 0);
        platform.renderer().Draw(*scene);
        const sdltest::Pixels filled = Read(platform);

        Rect board = ScreenRect(*cells[0][0]);
        float boardRight = board.x + board.width, boardBottom = board.y + board.height;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Rect rect = ScreenRect(*cells[r][c]);
                SCOPED_TRACE("cell " + std::to_string(r) + "-" + std::to_string(c));
                // Laid out left to right and top to bottom, inside the screen.
                EXPECT_GT(rect.width, 50);
                EXPECT_NEAR(rect.width, rect.height, 1);
                if (c > 0) {
                    EXPECT_GT(rect.x, ScreenRect(*cells[r][c - 1]).x + rect.width * 0.9f);
                }
                if (r > 0) {
                    EXPECT_GT(rect.y, ScreenRect(*cells[r - 1][c]).y + rect.height * 0.9f);
                }
                EXPECT_GE(rect.x, 0);
                EXPECT_LE(rect.x + rect.width, empty.width);
                board.x = std::min(board.x, rect.x);
                board.y = std::min(board.y, rect.y);
                boardRight = std::max(boardRight, rect.x + rect.width);
                boardBottom = std::max(boardBottom, rect.y + rect.height);

                const float cy = rect.y + rect.height / 2;
                const uint32_t tile = empty.At(rect.x + rect.width / 2, cy), backdrop = empty.At(1.0f, cy);
                EXPECT_GT(sdltest::ColourDistance(tile, backdrop), 8) << std::hex << "tile " << tile << " backdrop " << backdrop;

                int changed = 0;
                for (float fx : {0.3f, 0.5f, 0.7f})
                    for (float fy : {0.3f, 0.5f, 0.7f}) {
                        const float x = rect.x + rect.width * fx, y = rect.y + rect.height * fy;
                        changed += sdltest::ColourDistance(filled.At(x, y), empty.At(x, y)) > 8;
                    }
                EXPECT_GE(changed, 7) << "the filled cell is not drawn inside its rectangle";
            }
        constexpr float kOut = 4;
        int outsideChanged = 0;
        for (float t = 0.05f; t < 1; t += 0.1f) {
            const float x = board.x + (boardRight - board.x) * t, y = board.y + (boardBottom - board.y) * t;
            const Vector2 probes[] = {{x, board.y - kOut}, {x, boardBottom + kOut}, {board.x - kOut, y}, {boardRight + kOut, y}};
            for (Vector2 p : probes) outsideChanged += filled.At(p.x, p.y) != empty.At(p.x, p.y);
        }
        EXPECT_EQ(outsideChanged, 0);

        // The game ends cleanly through the application's quit path.
        platform.Quit();
        EXPECT_TRUE(loop.quitting());
        loop.Finish();
    }
    for (auto& line : log.lines) EXPECT_NE(line.rfind("E: Renderer", 0), 0u) << line;
}
