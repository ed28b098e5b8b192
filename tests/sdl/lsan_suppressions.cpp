// Allocations that system libraries keep until exit (X11 and sound-server connections, font
// configuration caches) are not ours; LeakSanitizer reads this list at start-up in sanitizer
// builds. SDL itself is not listed, so textures or fonts the backend forgets still show up.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libpulse\n"
           "leak:libasound\n"
           "leak:libfontconfig\n";
}
