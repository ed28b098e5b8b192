// Draws the browser build's app icons from the game's own art: a 3 x 3 board area on the
// backdrop, five of its cells holding blocks of different themes. Writes icon-<size>.png for each
// size into the folder given. Usage: web_icons <folder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/Themes.h"

namespace {

using content::Themes;
using engine::Color;

constexpr int kSizes[] = {192, 512};
constexpr int kCells = 3;
// The board area fills this share of the icon: its corners stay inside the safe zone of a
// maskable icon (the circle of 0.4 of the icon's size around its centre, which every launcher's
// mask keeps): half of 0.56 times the square root of 2 is 0.396.
constexpr double kBoardShare = 0.56;
// Half of the gap is taken from each side of a cell.
constexpr double kGapShare = 0.06;  // of a cell
// Which cells hold a block (an L with one more), and whose theme each block takes.
constexpr std::array<int, kCells * kCells> kFilledTheme = {0, -1, -1, 1, 2, -1, 3, 0, 1};

// Channels run from 0 to 1 and colour is not premultiplied by alpha; Over relies on that.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Weights each colour by the alpha it contributes, then divides by the combined alpha to get a
// plain colour back. White at alpha 0.5 over opaque black gives a = 0.5 + 1 * 0.5 = 1 and a grey
// of 0.5.
Rgba Over(const Rgba& top, const Rgba& under) {
    const double a = top.a + under.a * (1 - top.a);
    // Two fully transparent colours would otherwise divide by zero.
    if (a <= 0) return {};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Bilinear sample of a sprite at (u, v) in 0..1.
Rgba Sample(const engine::Sprite& s, double u, double v) {
    // Pixel centres lie at half positions, hence the 0.5: at width 4, u = 0.5 gives x = 1.5,
    // midway between pixels 1 and 2. The clamp repeats the edge pixels outside the outermost
    // centres.
    const double x = std::clamp(u * s.width - 0.5, 0.0, s.width - 1.0);
    const double y = std::clamp(v * s.height - 0.5, 0.0, s.height - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, s.width - 1), y1 = std::min(y0 + 1, s.height - 1);
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        // Sprite pixels are packed with alpha in the top byte, then red, green and blue.
        const uint32_t p = s.pixels[static_cast<size_t>(py) * s.width + px];
        return Rgba{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0, (p >> 24) / 255.0};
    };
    auto lerp = [](const Rgba& a, const Rgba& b, double t) {
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return lerp(lerp(at(x0, y0), at(x1, y0), fx), lerp(at(x0, y1), at(x1, y1), fx), fy);
}

// Works out each pixel on its own: backdrop gradient first, then the tile or block of the cell it
// falls in. The size must be at least 2, since the gradient divides by size - 1.
std::vector<uint8_t> Draw(int size) {
    const Rgba top = FromColor(content::palette::kBackgroundTop);
    const Rgba bottom = FromColor(content::palette::kBackgroundBottom);
    const Rgba tile = FromColor(content::palette::kBoardTile);
    // At size 512 the board is 286.72 wide, a cell about 95.57, a gap about 5.73, and the board
    // starts at 112.64.
    const double board = size * kBoardShare, cell = board / kCells, gap = cell * kGapShare;
    const double origin = (size - board) / 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double t = static_cast<double>(y) / (size - 1);
            Rgba px{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
            // The added 0.5 samples at the pixel's centre.
            const double bx = x + 0.5 - origin, by = y + 0.5 - origin;
            // Floor matters left of and above the board: a plain cast would turn -0.3 into 0 and
            // draw cell 0 there.
            const int cx = static_cast<int>(std::floor(bx / cell)), cy = static_cast<int>(std::floor(by / cell));
            if (cx >= 0 && cy >= 0 && cx < kCells && cy < kCells) {
                // Position within the cell's drawn part, 0 to 1; values outside fall in the gap,
                // where the backdrop stays.
                const double u = (bx - cx * cell - gap / 2) / (cell - gap), v = (by - cy * cell - gap / 2) / (cell - gap);
                if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                    const int theme = kFilledTheme[static_cast<size_t>(cy * kCells + cx)];
                    const auto& group = Themes::Group(theme < 0 ? 0 : theme % Themes::Count());
                    // An empty cell borrows the first theme's tile sprite and lays it over the
                    // board's tile colour; a block goes directly on the backdrop. The remainder
                    // keeps the theme number valid when there are fewer themes.
                    px = Over(Sample(*group[theme < 0 ? Themes::kTile : Themes::kBlock], u, v), theme < 0 ? Over(tile, px) : px);
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            out[0] = static_cast<uint8_t>(std::lround(px.r * 255));
            out[1] = static_cast<uint8_t>(std::lround(px.g * 255));
            out[2] = static_cast<uint8_t>(std::lround(px.b * 255));
            // The backdrop is opaque, and anything laid over an opaque colour stays opaque.
            out[3] = 255;
        }
    }
    return rgba;
}

// --- a minimal PNG writer: RGBA, zlib with stored (uncompressed) blocks ---

uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0) {
    // Built on the first call and reused: each entry is one byte value taken through eight
    // single-bit steps, so the loop below handles a byte at a time.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on entry undoes the inversion on return, so passing an earlier result as crc
    // continues that checksum.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, the order PNG fields and the zlib checksum use.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts only the data, while the checksum covers type and data together. The type must
// have at least four characters.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc(body.data(), body.size()));
}

// Expects size * size * 4 bytes of pixels. Each row gets its filter byte, the rows are wrapped as
// a zlib stream, and that becomes the single IDAT chunk.
std::vector<uint8_t> Png(int size, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgba.begin() + static_cast<long>(y) * size * 4, rgba.begin() + static_cast<long>(y + 1) * size * 4);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block's length field has 16 bits. At size 192 the rows take 192 * 769 = 147648
    // bytes, so two full blocks and one of 16578.
    constexpr size_t kBlock = 65535;
    for (size_t at = 0; at < raw.size(); at += kBlock) {
        const size_t n = std::min(kBlock, raw.size() - at);
        // The lowest bit marks the last block; the zero bits above it select stored data.
        z.push_back(at + n == raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement, which decoders compare with
        // it.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    // This checksum covers the uncompressed bytes, filter bytes included, not the block headers.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(size));
    Put32(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace

// Exits with 2 on wrong usage and 1 at the first icon that fails, leaving those already written in
// place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_icons <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error code is not examined here: if the folder could not be made, opening the file below
    // fails and is reported.
    std::filesystem::create_directories(folder, ec);
    for (int size : kSizes) {
        const auto png = Png(size, Draw(size));
        const auto path = folder / ("icon-" + std::to_string(size) + ".png");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            std::fprintf(stderr, "web_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
