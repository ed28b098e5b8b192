#pragma once
// One row of a record screen's list (the statistics' games, the review's costliest drops): a
// button, hidden until the screen fills it, with its lines of text, top line first.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {

struct RecordRow {
    Ref<GameObject> row;
    std::vector<Ref<Text>> lines;

    // Shows the row with these texts, line by line (a line without a text keeps its own).
    void Show(const std::vector<std::string>& texts) const;
    void Hide() const;
};

}  // namespace game
