/*
 * Converts preferences between XML text and typed values, int or string. Parse gives up on the
 * whole text only when the XML is malformed or lacks its root element, and then fills error. A bad
 * entry is logged, counted in skipped and left out, while the others are kept. Serialize writes
 * the same int and string elements, with key and value attributes, that Parse reads.
 */
#include "engine/services/PreferenceFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/services/XmlText.h"

namespace engine {

namespace {
// By default pugixml turns line breaks and tabs in attributes into spaces and rewrites CR LF as
// LF; both are switched off so that string values keep their characters.
constexpr unsigned kParseFlags = (pugi::parse_default | pugi::parse_escapes) & ~pugi::parse_wconv_attribute & ~pugi::parse_eol;
}  // namespace

std::optional<int> PreferenceFile::ParseInt(const char* text) {
    // strtoll reports overflow through errno but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // The whole text must be a number in int range: "42" and " 42" pass, while "", "42 ", "4x" and
    // "2147483648" fail.
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<PreferenceFile::Values> PreferenceFile::Parse(const std::string& text, const std::string& path,
                                                            std::string& error, int& skipped) {
    skipped = 0;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseFlags);
    if (!parsed) {
        error = std::string("malformed (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("preferences");
    if (!root) {
        error = "no <preferences> element";
        return std::nullopt;
    }
    // A key that appears twice keeps its last good value.
    Values values;
    for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute key = entry.attribute("key");
        pugi::xml_attribute value = entry.attribute("value");
        auto skip = [&](const std::string& why) {
            ++skipped;
            const std::string name = key ? std::string("key \"") + key.value() + "\"" : std::string("an entry without a key");
            Debug::LogError("Preferences: " + path + ": " + name + " skipped (" + why + ")");
        };
        // This tests only that the attributes exist: an empty value passes, and is then stored as
        // an empty string or refused as an int.
        if (!key || !value) {
            skip(std::string("<") + entry.name() + "> without " + (key ? "a value" : "a key"));
        } else if (std::strcmp(entry.name(), "int") == 0) {
            if (auto v = ParseInt(value.value()))
                values[key.value()] = *v;
            else
                skip(std::string("bad whole number \"") + value.value() + "\"");
        } else if (std::strcmp(entry.name(), "string") == 0) {
            values[key.value()] = std::string(value.value());
        } else {
            skip(std::string("unknown entry <") + entry.name() + ">");
        }
    }
    return values;
}

std::string PreferenceFile::Serialize(const Values& values) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("preferences");
    // Parse does not check this number.
    root.append_attribute("version") = 1;
    for (const auto& [key, value] : values) {
        const bool isInt = std::holds_alternative<int>(value);
        pugi::xml_node entry = root.append_child(isInt ? "int" : "string");
        entry.append_attribute("key") = key.c_str();
        if (isInt)
            entry.append_attribute("value") = std::get<int>(value);
        else
            entry.append_attribute("value") = std::get<std::string>(value).c_str();
    }
    return XmlText(doc, "  ", pugi::format_default);
}

}  // namespace engine
