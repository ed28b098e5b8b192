#pragma once
// A floating-point RGBA canvas for drawing the game's sprites in code. Shapes are given as signed
// distance functions in pixels (negative inside); their coverage gives anti-aliased edges without
// supersampling. Pixel (x, y) has its centre at (x + 0.5, y + 0.5), y pointing down.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace content {

class Raster {
public:
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `paint(x, y)` (a Color) over the pixels inside `sdf(x, y)`, limited to the box
    // [x0, x1) x [y0, y1) so that small shapes stay cheap.
    template <class Sdf, class Paint>
    void Fill(Sdf sdf, Paint paint, int x0, int y0, int x1, int y1) {
        Clip(x0, y0, x1, y1);
        // The distance functions never change faster than the distance itself, so one sample at a
        // tile's centre tells whether the whole tile is outside, inside, or needs every pixel.
        for (int ty = y0; ty < y1; ty += kTile)
            for (int tx = x0; tx < x1; tx += kTile) {
                const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
                const float d = sdf((tx + ex) * 0.5f, (ty + ey) * 0.5f);
                if (d > kTileReach) continue;
                const bool solid = d < -kTileReach;
                for (int y = ty; y < ey; ++y)
                    for (int x = tx; x < ex; ++x) {
                        const float px = x + 0.5f, py = y + 0.5f;
                        const float cover = solid ? 1.0f : Coverage(sdf(px, py));
                        if (cover <= 0) continue;
                        Blend(x, y, paint(px, py), cover);
                    }
            }
    }
    template <class Sdf, class Paint>
    void Fill(Sdf sdf, Paint paint) { Fill(sdf, paint, 0, 0, width_, height_); }

    template <class Sdf>
    void FillColor(Sdf sdf, engine::Color color) {
        Fill(sdf, [color](float, float) { return color; });
    }

    // Removes coverage (destination-out): punches holes, e.g. the slash of a muted icon.
    template <class Sdf>
    void Erase(Sdf sdf) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float cover = Coverage(sdf(x + 0.5f, y + 0.5f));
                if (cover <= 0) continue;
                float* p = &data_[Index(x, y)];
                for (int k = 0; k < 4; ++k) p[k] *= 1 - cover;
            }
    }

    // Average colour of the opaque part (alpha-weighted), for effects that follow a sprite.
    engine::Color AverageColor() const;

    // `sliceCap`: see engine::Sprite (the raster is then the narrow form of a wider picture).
    engine::SpritePtr ToSprite(std::string name, int sliceCap = 0) const;
    // ToSprite in slices, for a picture painted a band of rows at a time over frames: Begin makes
    // the sprite (transparent), each ConvertRows sets its rows [rowFrom, rowTo) from the raster's.
    std::shared_ptr<engine::Sprite> BeginSprite(std::string name, int sliceCap = 0) const;
    void ConvertRows(engine::Sprite& sprite, int rowFrom, int rowTo) const;

    static float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

private:
    static constexpr int kTile = 8;
    // Half the tile's diagonal plus the anti-aliasing band.
    static constexpr float kTileReach = kTile * 0.7072f + 0.5f;

    size_t Index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }
    void Clip(int& x0, int& y0, int& x1, int& y1) const;
    void Blend(int x, int y, engine::Color c, float cover);

    int width_, height_;
    std::vector<float> data_;  // premultiplied RGBA
};

}  // namespace content
