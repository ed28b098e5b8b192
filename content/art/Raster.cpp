/*
 * Does the canvas's pixel work. Fill limits its box with Clip and lays down each covered pixel
 * with Blend, in premultiplied colour. The picture becomes 8-bit sprite pixels through ToSprite in
 * one go, or through BeginSprite and then ConvertRows band by band.
 */
#include "content/art/Raster.h"

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <cmath>
#include <memory>

namespace content {

Raster::Raster(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// A box wholly outside comes out with its start at or past its end, so Fill's loops do not run.
void Raster::Clip(int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
}

// Does no bounds check: Fill's clipped box keeps x and y in range. White at half cover on an empty
// pixel gives 0.5 in all four channels, and a second pass 0.75.
void Raster::Blend(int x, int y, engine::Color c, float cover) {
    float* p = &data_[Index(x, y)];
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a >= 1.0f) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 1.0f;
        return;
    }
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

engine::Color Raster::AverageColor() const {
    double r = 0, g = 0, b = 0, a = 0;
    for (size_t i = 0; i < data_.size(); i += 4) {
        r += data_[i];
        g += data_[i + 1];
        b += data_[i + 2];
        a += data_[i + 3];
    }
    // An empty canvas gives white instead of a division by zero.
    if (a <= 0) return {1, 1, 1, 1};
    return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1};
}

engine::SpritePtr Raster::ToSprite(std::string name, int sliceCap) const {
    std::shared_ptr<engine::Sprite> sprite = BeginSprite(std::move(name), sliceCap);
    ConvertRows(*sprite, 0, height_);
    return sprite;
}

std::shared_ptr<engine::Sprite> Raster::BeginSprite(std::string name, int sliceCap) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = width_;
    sprite->height = height_;
    sprite->sliceCap = sliceCap;
    sprite->pixels.resize(static_cast<size_t>(width_) * height_);
    return sprite;
}

void Raster::ConvertRows(engine::Sprite& sprite, int rowFrom, int rowTo) const {
    rowFrom = std::max(rowFrom, 0);
    rowTo = std::min(rowTo, height_);
    if (rowFrom >= rowTo || sprite.pixels.size() != static_cast<size_t>(width_) * height_) return;
    auto to8 = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = static_cast<size_t>(rowFrom) * width_, n = static_cast<size_t>(rowTo) * width_; i < n; ++i) {
        const float* p = &data_[i * 4];
        const float a = p[3];
        // Stored straight (not premultiplied), as the engine's sprites are.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        // Half-covered white, 0.5 in all four channels, is stored as 0x80FFFFFF: alpha 0.5 * 255 +
        // 0.5 = 128, colour 0.5 / 0.5 = 1.
        sprite.pixels[i] = (to8(a) << 24) | (to8(p[0] * inv) << 16) | (to8(p[1] * inv) << 8) | to8(p[2] * inv);
    }
}

}  // namespace content
