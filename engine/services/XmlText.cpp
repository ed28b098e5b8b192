/*
 * Gathers the chunks pugixml emits during a save into one string.
 */
#include "engine/services/XmlText.h"

namespace engine {

namespace {
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
}  // namespace

std::string XmlText(const pugi::xml_document& document, const char* indent, unsigned int flags) {
    StringWriter out;
    document.save(out, indent, flags, pugi::encoding_utf8);
    // A member of a local is copied on return unless moved explicitly.
    return std::move(out.text);
}

}  // namespace engine
