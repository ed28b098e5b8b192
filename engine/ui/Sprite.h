#pragma once
// A picture: RGBA pixels made in code (content/ generates them). Shared, immutable once made.
// Backends cache their textures per sprite object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row-major, top row first, 0xAARRGGBB
    // When > 0 the sprite is the narrow form of a wide picture whose columns between the caps are
    // all alike (a rounded panel): drawn at any width, the left and right `sliceCap` columns keep
    // the aspect the height gives them and only the columns between are stretched.
    int sliceCap = 0;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
