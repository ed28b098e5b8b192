#pragma once
// A start-up failure the desktop program cannot run without (no window, no font). main() reports
// it to the player and exits with a non-zero status.
#include <stdexcept>
#include <string>

namespace sdl {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Prints the message to stderr and, when a real display is in use, shows it in a message box.
    static void Report(const std::string& message);
};

}  // namespace sdl
