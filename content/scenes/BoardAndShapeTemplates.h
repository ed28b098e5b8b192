#pragma once
// Registration of the board cell template and of the shape templates of both catalogues.
namespace content {

// Safe to call more than once.
void RegisterBoardAndShapeTemplates();

}  // namespace content
