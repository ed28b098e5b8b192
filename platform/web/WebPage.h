#pragma once
// What the game asks of the page around it. The script that comes with the build (page.pre.js)
// mounts the preference folder before the program starts and installs the page's listeners.
namespace web {

class WebPage {
public:
    // Copies the in-memory preference folder to the browser's storage. Writes that come while a
    // copy runs are gathered into one more copy after it.
    static void FlushStorage();
    // Tells the page's script that the game runs and may be sent page events.
    static void MarkReady();
    // The game's first picture is on the canvas: the page's splash may go.
    static void FirstFrameShown();
    // Makes the browser's audio context at `hz` for SDL's audio to open on (the sounds are made
    // at that rate, so none needs converting); where the browser cannot, SDL makes its own.
    static void PrepareAudio(int hz);
    // Milliseconds since the page's navigation started.
    static double SinceNavigationMs();
    // The page was opened with "?stats": the game logs frame timings.
    static bool StatsWanted();
    // The game asked to quit: leave the page the way the back button would; where there is no
    // earlier page, start the game afresh rather than leave a still picture.
    static void Leave();
};

}  // namespace web
