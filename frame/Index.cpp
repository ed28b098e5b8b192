/*
 * Formats an Index as text: Index(2, -1) gives "Index = (2, -1)".
 */
#include "frame/Index.h"

namespace game {

std::string Index::ToString() const {
    return "Index = (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace game
