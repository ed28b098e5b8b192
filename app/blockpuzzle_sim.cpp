// blockpuzzle-sim: the balance simulator. Plays seeded games per mode with the move finder through
// the game's own rules and dealing, and prints the figures of each mode; optionally every game as
// CSV, a histogram of the scores as SVG, and each game's record. It also prints the statistics of a
// history file and replays share codes and records.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimProgress.h"
#include "app/sim/SimRecords.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimSummary.h"
#include "app/sim/SvgHistogram.h"
#include "play/ShapeTable.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<sim::SimOptions> options =
        sim::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "blockpuzzle-sim: " << error << "\n" << sim::SimOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << sim::SimOptions::Usage();
        return 0;
    }
    if (!options->historyPath.empty()) return sim::SimRecords::PrintHistory(options->historyPath, std::cout, std::cerr);
    if (!options->replay.empty()) return sim::SimRecords::Replay(options->replay, std::cout, std::cerr);
    if (!options->sharePath.empty()) return sim::SimRecords::PrintShareCodes(options->sharePath, std::cout, std::cerr);
    // The output files are opened first, so that a bad path fails before a long run.
    std::ofstream csv, plot;
    if (!options->csvPath.empty()) {
        csv.open(options->csvPath);
        if (!csv) {
            std::cerr << "blockpuzzle-sim: cannot write " << options->csvPath << "\n";
            return 1;
        }
    }
    if (!options->plotPath.empty()) {
        plot.open(options->plotPath);
        if (!plot) {
            std::cerr << "blockpuzzle-sim: cannot write " << options->plotPath << "\n";
            return 1;
        }
    }

    std::cout << "blockpuzzle-sim: " << options->games << " games per mode, seed " << options->seed << ", "
              << options->threads << " thread" << (options->threads == 1 ? "" : "s") << ", "
              << game::ShapeTable::Normal().size() << " shapes in the catalogue\n\n";
    sim::SimProgress progress(stderr, !options->quiet);
    const std::vector<sim::SimModeRun> runs = sim::SimRunner::Run(*options, progress);

    std::vector<sim::SimSummary> summaries;
    std::vector<sim::SvgHistogram::Series> series;
    for (const sim::SimModeRun& run : runs) {
        summaries.push_back(sim::SimSummary::Of(run.mode, run.games));
        sim::SvgHistogram::Series s{game::GameModeName(run.mode), {}};
        for (const sim::SimGameResult& g : run.games) s.scores.push_back(g.score);
        series.push_back(std::move(s));
    }
    sim::SimReport::WriteTable(std::cout, summaries);
    if (csv.is_open()) {
        sim::SimReport::WriteCsv(csv, runs);
        std::cout << "\nEvery game: " << options->csvPath << "\n";
    }
    if (plot.is_open()) {
        sim::SvgHistogram::Write(plot, series,
                                 "Scores per mode, " + std::to_string(options->games) + " games each, seed " +
                                     std::to_string(options->seed));
        std::cout << "Histogram: " << options->plotPath << "\n";
    }
    if (!options->recordsPath.empty()) {
        if (const int status = sim::SimRecords::WriteRecords(options->recordsPath, runs, std::cerr)) return status;
        std::cout << "Records: " << options->recordsPath << "\n";
    }
    return 0;
}
