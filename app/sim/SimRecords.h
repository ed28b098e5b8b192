#pragma once
// The simulator's record commands: the statistics of a history file (--history), the replay of a
// share code or a file of records (--replay), the share codes of a file of records (--share), and every simulated game written as a record
// (--records). Each returns the process's exit status: 0 fine, 1 a replay that does not match
// or a file that cannot be written, 2 input that does not read.
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimReport.h"

namespace sim {

struct SimRecords {
    static int PrintHistory(const std::string& path, std::ostream& out, std::ostream& err);
    static int Replay(const std::string& codeOrPath, std::ostream& out, std::ostream& err);
    // The share code of each record of a file, one a line (the browser's test opens them as links).
    static int PrintShareCodes(const std::string& path, std::ostream& out, std::ostream& err);
    static int WriteRecords(const std::string& path, const std::vector<SimModeRun>& runs, std::ostream& err);
};

}  // namespace sim
