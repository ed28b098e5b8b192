#pragma once
// The bag the waiting shapes are dealt from: every shape of the catalogue as many times as its
// weight (at the level) times the pool count, shuffled by the game's shuffle, dealt from the
// front and rebuilt when empty. A plain value: an undo copies it back.
#include <vector>

#include "engine/core/Random.h"
#include "play/ShapeTable.h"

namespace game {

class Dealer {
public:
    Dealer() = default;
    Dealer(const std::vector<ShapeDef>* catalogue, int poolCount) : catalogue_(catalogue), poolCount_(poolCount) {}

    // The bag afresh with the weights of `level` (ADVANCE leans towards large shapes; 1 elsewhere).
    void Rebuild(int level, engine::Random& random);
    // The next id; a bag run empty is rebuilt first. -1 for a catalogue that deals nothing.
    int Deal(int level, engine::Random& random);

    // The ids still to deal, next first (the saved game's pool).
    const std::vector<int>& bag() const { return bag_; }
    void SetBag(std::vector<int> bag) { bag_ = std::move(bag); }
    const std::vector<ShapeDef>* catalogue() const { return catalogue_; }

private:
    const std::vector<ShapeDef>* catalogue_ = nullptr;
    int poolCount_ = 1;
    std::vector<int> bag_;
};

}  // namespace game
