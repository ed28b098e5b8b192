/*
 * Calls the cell template and both shape catalogues once, discarding their results.
 */
#include "content/BoardAndShapeTemplates.h"

#include "content/CellTemplate.h"
#include "content/ShapeCatalogue.h"

namespace content {

void RegisterBoardAndShapeTemplates() {
    CellTemplate();
    NormalCatalogue();
    TutorialCatalogue();
}

}  // namespace content
