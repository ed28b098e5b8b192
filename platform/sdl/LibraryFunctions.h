#pragma once
// Fills a table of function pointers from a library loaded at run time (SDL_LoadObject),
// remembering the first function the library does not have.
#include <SDL.h>

#include <string>

namespace sdl {

class LibraryFunctions {
public:
    LibraryFunctions(void* library, const char* libraryName) : library_(library), libraryName_(libraryName) {}

    // `fn` becomes the library's function `name`, or null.
    template <class Fn>
    void Get(Fn*& fn, const char* name) {
        fn = reinterpret_cast<Fn*>(SDL_LoadFunction(library_, name));
        if (!fn && missing_.empty()) missing_ = std::string(libraryName_) + " has no " + name;
    }
    // Every function was found; otherwise false, with the first one missing named in `error`.
    bool Resolved(std::string* error) const {
        if (!missing_.empty() && error) *error = missing_;
        return missing_.empty();
    }

private:
    void* library_;
    const char* libraryName_;
    std::string missing_;
};

}  // namespace sdl
