// Leaks inside the system's SDL, X11 and driver libraries (caches they keep until exit) are not
// ours; LeakSanitizer reads this list at start-up in sanitizer builds.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL2_ttf\n"
           "leak:libSDL2_mixer\n"
           "leak:libfreetype\n"
           "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libpulse\n"
           "leak:libasound\n";
}
