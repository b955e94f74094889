/*
 * Keeps a picture as one flat array of RGBA bytes, four to a pixel and row after row, and hands it
 * to libpng to be written as a PNG. Drawing edits that array in place and is clipped to the
 * picture before an index is computed; the constructor paints the background through the same
 * rectangle fill. Saving only reads the array, through a table of row pointers into it.
 */
#include "PngCanvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tools {

namespace {

// libpng reports a failure by a long jump back into this frame, so it holds no C++ objects.
bool writePng(FILE* file, png_bytepp rows, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call returns here with a nonzero value, so this has to precede
    // the calls that write. Both structs exist by now and are freed together.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat placeholder colours compress well at the fastest level, which keeps the build quick.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Sides below 1 become 1, so there is at least one pixel. The buffer is sized from the clamped
// members, which therefore have to stay declared before it.
PngCanvas::PngCanvas(int width, int height, Rgba fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    fillRect(0, 0, width_, height_, fill);
}

Rgba PngCanvas::pixel(int x, int y) const {
    // Outside the picture the result is a default Rgba, which is opaque black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PngCanvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    // Clips to a half-open range: x = -3 with w = 5 paints columns 0 and 1. Pixels are replaced,
    // alpha included.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            std::uint8_t* p =
                &rgba_[(static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
    }
}

void PngCanvas::frameRect(int x, int y, int w, int h, int thickness, Rgba colour) {
    // Half the shorter side is the limit, so opposite edges cannot overlap: a 10 by 3 box with
    // thickness 4 gets 1.
    const int t = std::min({thickness, w / 2, h / 2});
    if (t <= 0) return;
    fillRect(x, y, w, t, colour);
    fillRect(x, y + h - t, w, t, colour);
    fillRect(x, y + t, t, h - 2 * t, colour);
    fillRect(x + w - t, y + t, t, h - 2 * t, colour);
}

void PngCanvas::blend(int x, int y, Rgba colour, std::uint8_t coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) return;
    std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    auto mix = [coverage](std::uint8_t from, std::uint8_t to) {
        // Adding 127 rounds to the nearest value: from 0 to 100 at coverage 50 is 5127 / 255 = 20,
        // where plain division would give 19.
        return static_cast<std::uint8_t>((from * (255 - coverage) + to * coverage + 127) / 255);
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
    p[3] = mix(p[3], colour.a);
}

bool PngCanvas::save(const std::filesystem::path& path, std::string& error) const {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot create " + path.string();
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height_));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(&rgba_[y * static_cast<size_t>(width_) * 4]);
    // The flush brings out errors from data still buffered by stdio while they can still be
    // reported.
    if (!writePng(file.get(), rows.data(), static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_)) ||
        std::fflush(file.get()) != 0) {
        error = "cannot write the picture " + path.string();
        return false;
    }
    return true;
}

}  // namespace tools
