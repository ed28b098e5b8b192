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
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
