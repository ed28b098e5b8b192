#pragma once
// A parsed XML document written out as text in memory, without the C++ streams (which would bring
// the whole locale machinery into the browser build for this one use).
#include <string>

#include <pugixml.hpp>

namespace engine {

// As xml_document::save gives it (declaration and all, as `flags` say), in UTF-8.
std::string XmlText(const pugi::xml_document& document, const char* indent, unsigned int flags);

}  // namespace engine
