#pragma once
// What the process benchmarks share: finding the programs built beside them, a preferences home of
// their own, and starting a program with its standard output on a pipe.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline std::string ProgramBeside(const char* name) {
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / name).string();
}

// Every one of `programs` built and runnable; otherwise false, with the missing one told.
inline bool ProgramsBuilt(const char* bench, std::initializer_list<std::string> programs) {
    for (const std::string& p : programs)
        if (access(p.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "%s: %s not found; build it first\n", bench, p.c_str());
            return false;
        }
    return true;
}

// A fresh folder for XDG_DATA_HOME, so the player's own preferences stay untouched; "" on failure.
inline std::string MakeTempHome(const char* tag) {
    std::string tmpl = std::string("/tmp/") + tag + "_XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        std::perror(tag);
        return "";
    }
    return tmpl;
}

// Preferences in `home` with today's reward already collected, so that a start goes from the menu
// straight into a game; `extra` adds entries of the store's own XML.
inline void WriteRewardCollectedPrefs(const std::string& home, const std::string& extra = "") {
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%F", std::localtime(&now));
    const std::filesystem::path folder = std::filesystem::path(home) / "blockpuzzle" / "blockpuzzle";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<preferences version=\"1\">"
                                        << "<string key=\"DailyRewardDate\" value=\"" << today << "\"/>"
                                        << "<int key=\"DailyRewardStreak\" value=\"1\"/>" << extra << "</preferences>\n";
}

// This process's environment without the entries that start with one of `prefixes`.
inline std::vector<std::string> EnvironmentWithout(std::initializer_list<const char*> prefixes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool dropped = false;
        for (const char* p : prefixes) dropped = dropped || s.rfind(p, 0) == 0;
        if (!dropped) env.push_back(s);
    }
    return env;
}

// Starts `program` with `env`, its standard output on a pipe (read end in `out`) and its standard
// error on /dev/null. Returns 0, or the error that stopped it (then nothing is left open).
inline int SpawnWithPipe(const std::string& program, std::vector<std::string> env, pid_t* pid, int* out) {
    int fds[2];
    if (pipe(fds) != 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string prog = program;
    char* argv[] = {prog.data(), nullptr};
    const int rc = posix_spawn(pid, prog.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        *pid = 0;
        return rc;
    }
    *out = fds[0];
    return 0;
}

}  // namespace bench
