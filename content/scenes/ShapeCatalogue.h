#pragma once
// The shape templates and the two shape catalogues. Every template: a root with ShapeInfo and a
// transparent, touch-receiving image over the shape's bounding box plus a grab margin; one child
// per block named "Block-<row>-<column>" with a non-receiving 78 x 78 image at a pitch of 80,
// the blocks centred on the root, children in row-major order (so the first one lies in row 0).
#include <string>

#include "shapes/ShapeBlockList.h"

namespace content {

// The catalogue of the normal games; holds the single block, REFRESH_SHAPE_ID.
const game::ShapeBlockList* NormalCatalogue();
// The tutorial's catalogue: the single block only.
const game::ShapeBlockList* TutorialCatalogue();

// "Shapes/Shape-<id>"
std::string ShapeTemplatePath(int shapeID);

}  // namespace content
