/*
 * Calls three getters for their registering side effect and drops what they return.
 */
#include "content/scenes/BoardAndShapeTemplates.h"

#include "content/scenes/CellTemplate.h"
#include "content/scenes/ShapeCatalogue.h"

namespace content {

void RegisterBoardAndShapeTemplates() {
    CellTemplate();
    NormalCatalogue();
    TutorialCatalogue();
}

}  // namespace content
