#pragma once
// A plain name for each catalogue shape, for the review's sentences: the single block, the line
// of 3, the square, the big square, the corner, the big corner, the L, the J, the T, the S, the Z,
// the plus. Worked out from the shape's cells, so a new shape gets a name too.
#include <string>

#include "play/ShapeTable.h"

namespace game {

struct ShapeNames {
    static std::string Of(const ShapeDef& shape);
    // The name of catalogue shape `id` of the normal catalogue ("the shape" for an unknown id).
    static std::string Of(int id);
};

}  // namespace game
