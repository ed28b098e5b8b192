#pragma once
// The preference store's file format, apart from the file system so that it can be checked on
// any text (the fuzz targets feed it raw bytes):
//   <preferences version="1"><int key="k" value="5"/><string key="s" value="text"/></preferences>
// Values live in attributes so that whitespace and line breaks survive; a file cut short loses
// its closing tag and is rejected as a whole.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PreferenceFile {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;

    // The values of a store file's text; nullopt with `error` set when the text is not a store
    // at all. A bad entry (a whole number that does not parse or overflows, an unknown kind, no
    // key or no value) is skipped with one error line naming its key and `path`, and counted in
    // `skipped`: the rest is kept.
    static std::optional<Values> Parse(const std::string& text, const std::string& path, std::string& error,
                                       int& skipped);
    // The text Parse reads back as the same values.
    static std::string Serialize(const Values& values);
    // A decimal 32-bit whole number (leading white space allowed, nothing after it); nullopt
    // otherwise.
    static std::optional<int> ParseInt(const char* text);
};

}  // namespace engine
