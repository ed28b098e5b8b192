/*
 * Draws score lists as one SVG picture, written straight to the stream from top to bottom. Each
 * series is binned over its own score range and scaled to its own tallest bar, so bar heights
 * cannot be compared between panels; the caption gives the count behind the tallest one. The
 * layout follows from the size constants in the header.
 */
#include "app/sim/SvgHistogram.h"

#include <algorithm>
#include <cstdio>

namespace sim {
namespace {

// Calm colours, one per panel, repeating.
const char* const kColours[] = {"#4f86c6", "#e07a3f", "#5aa469", "#c75b7a", "#8a6fbf", "#c9a227"};
constexpr int kAxisTicks = 5;

// Looks at each input character once, so the ampersands it inserts are not escaped again. Quotes
// pass unchanged, which suits text between elements but not attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

}  // namespace

void SvgHistogram::Write(std::ostream& out, const std::vector<Series>& series, const std::string& title) {
    const int plotWidth = WIDTH - 2 * MARGIN;
    // Three series give 50 + 3 * 180 + 50 = 640.
    const int height = MARGIN + static_cast<int>(series.size()) * PANEL_HEIGHT + MARGIN;

    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n",
                  WIDTH, height, WIDTH, height);
    out << buf;
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // Only the opening tag goes through the fixed buffer; the title is streamed, so its length is
    // not limited by it.
    std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" font-size=\"16\" font-weight=\"bold\">", MARGIN, MARGIN / 2 + 6);
    out << buf << Escape(title) << "</text>\n";

    for (size_t k = 0; k < series.size(); ++k) {
        const Series& s = series[k];
        int maxScore = 1;
        for (int score : s.scores) maxScore = std::max(maxScore, score);
        // The extra 1 puts the top score inside the last bin: with a maximum of 299 each bin is 10
        // wide and 299 falls in bin 29.
        const double binWidth = static_cast<double>(maxScore + 1) / BINS;
        std::vector<int> bins(BINS, 0);
        // The cap keeps a rounded quotient from indexing past the last bin. Nothing guards the
        // lower end, so scores are expected to be zero or more.
        for (int score : s.scores) bins[std::min(BINS - 1, static_cast<int>(score / binWidth))]++;
        const int peak = std::max(1, *std::max_element(bins.begin(), bins.end()));
        const int top = MARGIN + static_cast<int>(k) * PANEL_HEIGHT;
        const int barArea = PANEL_HEIGHT - 40;
        // With a panel height of 180 the base line is 150 below the panel's top and the tallest
        // bar is 120, leaving 30 above it for the caption; the axis numbers sit 16 below the line.
        const int base = top + barArea + 10;

        std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" font-weight=\"bold\">", MARGIN, top + 12);
        out << buf << Escape(s.name) << " (" << s.scores.size() << " games, tallest bar " << peak << ")</text>\n";
        const double barPitch = static_cast<double>(plotWidth) / BINS;
        for (int b = 0; b < BINS; ++b) {
            if (bins[b] == 0) continue;
            const double h = static_cast<double>(bins[b]) / peak * (barArea - 20);
            // Each bar is inset by 1 on both sides of its slot, and its nested title shows as a
            // tooltip in browsers.
            std::snprintf(buf, sizeof buf,
                          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"><title>%d to %d: "
                          "%d games</title></rect>\n",
                          MARGIN + b * barPitch + 1, base - h, barPitch - 2, h, kColours[k % std::size(kColours)],
                          static_cast<int>(b * binWidth), static_cast<int>((b + 1) * binWidth) - 1, bins[b]);
            out << buf;
        }
        std::snprintf(buf, sizeof buf, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#333333\"/>\n", MARGIN,
                      base, MARGIN + plotWidth, base);
        out << buf;
        // Runs to kAxisTicks inclusive, giving six labels. The last is the exclusive end of the
        // range: 300 for a top score of 299.
        for (int t = 0; t <= kAxisTicks; ++t) {
            const double x = MARGIN + static_cast<double>(plotWidth) * t / kAxisTicks;
            std::snprintf(buf, sizeof buf,
                          "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\" fill=\"#555555\">%d</text>\n", x, base + 16,
                          static_cast<int>((maxScore + 1.0) * t / kAxisTicks));
            out << buf;
        }
    }
    std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" fill=\"#555555\">score</text>\n",
                  WIDTH / 2, height - 12);
    out << buf << "</svg>\n";
}

}  // namespace sim
