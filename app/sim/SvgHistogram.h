#pragma once
// A histogram of scores per mode as a stand-alone SVG picture: one panel per mode, stacked, each
// with its own score axis (the modes' scores differ a hundredfold), readable in a browser.
#include <ostream>
#include <string>
#include <vector>

namespace sim {

struct SvgHistogram {
    static constexpr int BINS = 30;
    static constexpr int WIDTH = 800;
    static constexpr int PANEL_HEIGHT = 180;
    static constexpr int MARGIN = 50;

    struct Series {
        std::string name;
        std::vector<int> scores;
    };
    static void Write(std::ostream& out, const std::vector<Series>& series, const std::string& title);
};

}  // namespace sim
