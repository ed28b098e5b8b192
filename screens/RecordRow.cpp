/*
 * Fills a row's lines from the top: given three lines and two texts, the third line is left as it
 * was.
 */
#include "screens/RecordRow.h"

namespace game {

void RecordRow::Show(const std::vector<std::string>& texts) const {
    if (GameObject* go = row.get()) go->SetActive(true);
    for (size_t i = 0; i < lines.size() && i < texts.size(); ++i)
        if (Text* t = lines[i].get()) t->SetText(texts[i]);
}

void RecordRow::Hide() const {
    if (GameObject* go = row.get()) go->SetActive(false);
}

}  // namespace game
