// SDL input translation and the run loop's application events.
#include <SDL_mixer.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRunLoop.h"
#include "platform/sdl/Viewport.h"
#include "tests/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

// Coordinates are window points, which the viewport later scales to pixels. Passing
// SDL_TOUCH_MOUSEID as `which` makes the event look like the mouse SDL synthesises from a touch.
// Fields not set here stay zero.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, as SDL reports
// touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks the key-down events the system sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Window changes share one event type and differ in the inner code, whereas the application events
// built by App are types of their own.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Seen {
    PointerPhase phase;
    int id;
    Vector2 pos;
};

// Taking drains the queue, so each call returns only what was handled since the call before; the
// expected sizes below rely on that.
std::vector<Seen> Take(InputQueue& q) {
    std::vector<Seen> out;
    for (auto& e : q.TakePointerEvents()) out.push_back({e.phase, e.pointerId, e.position});
    return out;
}

// Both hooks write to one list, so a test can check the order and the number of calls together.
class AppRecorder : public Component {
public:
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

}  // namespace

TEST(SdlInput, MouseIsPointerMinusOneFingersGetIndicesAndTouchMiceAreIgnored) {
    InputQueue q;
    sdl::SdlInput input(q);
    // A window of 360 x 640 points over 720 x 1280 pixels.
    const sdl::Viewport v = sdl::Viewport::Fit(720, 1280, 360, 640);

    input.Handle(MouseMotion(10, 10), v);  // hovering: nothing
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), v);
    input.Handle(MouseMotion(110, 210), v);
    // A right press during a left drag must neither end the drag nor add a second Down.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), v);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 120, 220), v);
    // SDL can send a synthetic mouse event beside a real touch; passing both on would count one
    // finger as two pointers.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), v);
    input.Handle(MouseMotion(2, 2, SDL_TOUCH_MOUSEID), v);
    auto seen = Take(q);
    // Seven events went in and three come out: left down, the move while held, and left up. Two
    // pixels per point turn (100, 200) into (200, 400).
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[0].id, -1);
    EXPECT_EQ(seen[0].pos, Vector2(200, 400));
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[1].pos, Vector2(220, 420));
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);

    // SDL's finger ids are arbitrary, so 77 and 88 become indices 0 and 1 in order of arrival.
    // Fractions scale by the pixel size: 0.5 of 720 by 1280 is (360, 640), and a y of 0.75 is 960.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), v);
    input.Handle(Finger(SDL_FINGERDOWN, 88, 0.25f, 0.25f), v);
    input.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f), v);
    input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.75f), v);
    input.Handle(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f), v);  // takes the freed index 0
    input.Handle(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f), v);  // never went down
    seen = Take(q);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].pos, Vector2(360, 640));
    EXPECT_EQ(seen[1].id, 1);
    EXPECT_EQ(seen[2].id, 0);
    EXPECT_EQ(seen[2].phase, PointerPhase::Move);
    EXPECT_EQ(seen[2].pos, Vector2(360, 960));
    EXPECT_EQ(seen[3].phase, PointerPhase::Up);
    EXPECT_EQ(seen[4].id, 0);
    EXPECT_EQ(seen[4].phase, PointerPhase::Down);

    // Losing the window releases what is held.
    input.ReleaseAll();
    seen = Take(q);
    // Fingers 88 and 99 are still down, so there are two releases; the mouse went up earlier and
    // adds none.
    ASSERT_EQ(seen.size(), 2u);
    for (auto& s : seen) EXPECT_EQ(s.phase, PointerPhase::Up);
    EXPECT_EQ(input.fingersDown(), 0);
}

TEST(SdlInput, EscapeAndTheBackKeyAreEscapeF3IsF3) {
    const sdl::Viewport v = sdl::Viewport::Fit(720, 1280, 720, 1280);
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // A fresh queue for each key, so that the second key's result cannot come from state the
        // first one left.
        InputQueue q;
        sdl::SdlInput input(q);
        input.Handle(Key(SDL_KEYDOWN, back), v);
        // Key state is read per frame: events handled before BeginFrame show up in the queries
        // after it.
        q.BeginFrame();
        EXPECT_TRUE(q.GetKeyDown(KeyCode::Escape));
        input.Handle(Key(SDL_KEYDOWN, back, 1), v);  // auto-repeat is no new press
        input.Handle(Key(SDL_KEYUP, back), v);
        q.BeginFrame();
        EXPECT_FALSE(q.GetKeyDown(KeyCode::Escape));
        EXPECT_FALSE(q.GetKey(KeyCode::Escape));
    }
    InputQueue q;
    sdl::SdlInput input(q);
    input.Handle(Key(SDL_KEYDOWN, SDLK_F3), v);
    // A key with no meaning to the game must not be reported as Escape.
    input.Handle(Key(SDL_KEYDOWN, SDLK_a), v);
    q.BeginFrame();
    EXPECT_TRUE(q.GetKeyDown(KeyCode::F3));
    EXPECT_FALSE(q.GetKeyDown(KeyCode::Escape));
}

TEST(SdlRunLoop, MinimiseAndBackgroundPauseOnceQuitRunsTheQuitHooksOnce) {
    sdltest::SdlVideo video;
    // Each object uses the one declared before it, and destruction in reverse order takes the loop
    // and engine down before the platform and SDL video.
    sdl::SdlPlatform platform(sdltest::TestOptions());
    Engine engine(platform);
    SceneManager::LoadScene("");
    auto* rec = CreateObject("Recorder")->AddComponent<AppRecorder>();
    sdl::SdlRunLoop loop(platform, engine, {});

    loop.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // no pause on a desktop
    // One trip to the background sends both events, yet only one pause may reach the components.
    loop.HandleEvent(App(SDL_APP_WILLENTERBACKGROUND));
    loop.HandleEvent(App(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_TRUE(loop.paused());
    loop.HandleEvent(App(SDL_APP_DIDENTERFOREGROUND));
    loop.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    loop.HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    // Nothing is paused any more, so this one must not add a second resume.
    loop.HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));  // also sent after un-maximising
    EXPECT_FALSE(loop.quitting());
    loop.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(loop.quitting());
    loop.Finish();
    loop.Finish();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
}

TEST(SdlRunLoop, ExitsAfterTheRequestedFramesAndOnApplicationQuit) {
    sdltest::SdlVideo video;
    sdl::SdlPlatform platform(sdltest::TestOptions());
    Engine engine(platform);
    SceneManager::LoadScene("");
    auto* rec = CreateObject("Recorder")->AddComponent<AppRecorder>();
    platform.SetTargetFrameRate(1000);  // keeps the paced loop short
    sdl::SdlRunLoop::Options options;
    options.exitAfterFrames = 3;
    sdl::SdlRunLoop loop(platform, engine, options);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.frames(), 3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(loop.presentedFrames(), 1);  // the scene never changed after its first frame
    // Run delivers the quit hook itself; the test never calls Finish.
    EXPECT_EQ(rec->events, std::vector<std::string>{"quit"});

    // The game's own Quit ends the loop after the frame that asked.
    sdl::SdlRunLoop second(platform, engine, {});
    // Asked before Run starts, and with no frame limit set here, so this request is what lets Run
    // return.
    platform.Quit();
    EXPECT_EQ(second.Run(), 0);
    EXPECT_EQ(second.presentedFrames(), 0);
}

// The idle wait's timeout covers the whole time to the next due item, rounded up so that the
// loop never wakes just before it; with nothing due only an event ends the wait.
TEST(SdlRunLoop, TheIdleWaitLastsUntilTheNextDueItem) {
    struct Case {
        double seconds;
        int ms;
    };
    // 0.3004 s is 300.4 ms and becomes 301. 1e12 s is 1e15 ms, more than an int holds, hence the
    // cap. Infinity means nothing is due and gives -1, SDL's timeout for waiting without end.
    const Case cases[] = {
        {0.0001, 1}, {0.25, 250}, {0.3004, 301}, {2.5, 2500}, {29.9995, 30000}, {3600, 3600000},
        {1e12, sdl::SdlRunLoop::kMaxIdleWaitMs}, {std::numeric_limits<double>::infinity(), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(sdl::SdlRunLoop::IdleWaitMs(c.seconds), c.ms) << c.seconds;
}

TEST(FramePacer, SleepsUntilTheNextFrameIsDueAndDoesNotCatchUp) {
    // Time moves only when the test or the fake sleep advances it, so the results do not depend on
    // the machine's speed.
    double now = 0;
    std::vector<double> sleeps;
    sdl::FramePacer::Clock clock;
    clock.now = [&] { return now; };
    clock.sleep = [&](double s) { sleeps.push_back(s); now += s + 0.0002; };  // wakes a little late
    sdl::FramePacer pacer(clock);
    pacer.SetTargetFrameRate(60);

    // With no earlier frame to measure from, the first duration is one nominal period.
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 1.0 / 60);
    now += 0.004;  // the frame's work
    pacer.WaitForNextFrame();
    ASSERT_EQ(sleeps.size(), 1u);  // one sleep, no spinning
    // The period of 16.67 ms less 4 ms of work leaves 12.67 ms to sleep; waking 0.2 ms late puts
    // the clock at about 16.87 ms.
    EXPECT_NEAR(sleeps[0], 1.0 / 60 - 0.004, 1e-9);
    EXPECT_GE(now, 1.0 / 60);
    EXPECT_LT(now, 1.0 / 60 + 0.001);
    EXPECT_NEAR(pacer.BeginFrame(), 1.0 / 60, 0.001);

    // A stall of 100 ms: the measured duration says so, and the next frame is one period away.
    now += 0.1;
    EXPECT_NEAR(pacer.BeginFrame(), 0.1, 0.002);
    const double start = now;
    pacer.WaitForNextFrame();
    // The stall spans about six periods. Catching up would run the next frames without waiting,
    // but the wait here is still a full period.
    EXPECT_NEAR(now - start, 1.0 / 60, 0.001);

    // Vertical sync paces by itself; a rate of 0 means the default.
    pacer.SetVSync(true);
    const double before = now;
    pacer.BeginFrame();
    pacer.WaitForNextFrame();
    // Exact equality works because the fake clock stands still unless something sleeps.
    EXPECT_EQ(now, before);
    pacer.SetTargetFrameRate(0);
    EXPECT_EQ(pacer.targetFrameRate(), sdl::FramePacer::kDefaultFrameRate);
}
