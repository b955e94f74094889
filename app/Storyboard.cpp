/*
 * Lays the shots out on pages of fixed-size cells and saves each page as a PNG. The shot list is
 * cut into page ranges, and each range gets an offscreen canvas of its own. Captions are gathered
 * into one draw list and rendered first, then the snapshots are read back, shrunk and copied in
 * one by one. Both passes work out a shot's cell from its index within the page, so their
 * arithmetic has to stay the same.
 */
#include "app/Storyboard.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/PngReader.h"
#include "engine/services/FontLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace vantaloo {

namespace {

constexpr int kColumns = 8;
constexpr int kRowsPerPage = 12;
constexpr int kThumbWidth = 768 / 4;
constexpr int kThumbHeight = 1024 / 4;
constexpr int kCaptionHeight = 40;
constexpr int kGap = 8;
// A thumbnail is 192 by 256, so with its caption and gap a row takes 256 + 40 + 8 = 304 pixels. A
// picture of another shape is stretched to fit.
constexpr int kRowHeight = kThumbHeight + kCaptionHeight + kGap;
constexpr float kCaptionSize = 15;
constexpr engine::Color4B kBackground{40, 40, 48, 255};

// `n` counts from 1 through all pages: shot 3 taken at 12.34 gives "3. ", the scene, and "12.3 s"
// on a second line.
std::string caption(const Storyboard::Shot& shot, size_t n) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", shot.time);
    return std::to_string(n) + ". " + shot.scene + "\n" + time;
}

// `x` and `bottom` in the page's drawing space, whose origin is at the bottom-left.
void addCaption(engine::DrawList& list, const std::string& text, float x, float bottom) {
    auto label = std::make_shared<engine::LabelDrawing>();
    label->text = text;
    label->fontPath = engine::FontLibrary::kDefaultFallback;
    label->fontSize = kCaptionSize;
    label->dimensions = {kThumbWidth, kCaptionHeight};
    label->hAlign = engine::TextHAlign::Center;
    label->vAlign = engine::TextVAlign::Center;
    engine::DrawCommand& command = list.addCommand();
    command.kind = engine::DrawCommand::Kind::Label;
    command.size = label->dimensions;
    command.world = engine::AffineTransform::translation(x, bottom);
    command.label = label;
}

// The picture shrunk to a thumbnail, each of its pixels the average of what it covers: a
// snapshot is held whole only while it is being shrunk.
std::vector<std::uint8_t> thumbnail(const engine::PngPixels& picture) {
    std::vector<std::uint8_t> out(static_cast<size_t>(kThumbWidth) * kThumbHeight * 4);
    for (int ty = 0; ty < kThumbHeight; ++ty) {
        // Integer bounds make neighbouring blocks meet with no gap or overlap: at a height of
        // 1024, row 5 covers source rows 20 to 23. For a picture smaller than the thumbnail the
        // bounds can coincide (height 100, row 1: both 0), so at least one row is taken, which
        // keeps `count` from being zero.
        const int y0 = ty * picture.height / kThumbHeight;
        const int y1 = std::max(y0 + 1, (ty + 1) * picture.height / kThumbHeight);
        for (int tx = 0; tx < kThumbWidth; ++tx) {
            const int x0 = tx * picture.width / kThumbWidth;
            const int x1 = std::max(x0 + 1, (tx + 1) * picture.width / kThumbWidth);
            std::uint32_t sum[4] = {};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = &picture.rgba[(static_cast<size_t>(y) * picture.width + x0) * 4];
                for (int x = x0; x < x1; ++x, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* p = &out[(static_cast<size_t>(ty) * kThumbWidth + tx) * 4];
            // Adding half the count rounds to the nearest value instead of down: a sum of 30 over
            // 16 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

// The shot's thumbnail copied into its cell, top-left at (x, top) of the canvas.
void drawThumbnail(SDL_Renderer* renderer, const std::string& file, int x, int top) {
    engine::PngPixels picture;
    std::string error;
    std::string warning;
    // An unreadable snapshot costs only its picture: the caption is already drawn, and the page is
    // still saved.
    if (!engine::readPngFile(file, picture, error, warning)) {
        engine::log("runner: snapshot \"%s\" left out of the storyboard: %s", file.c_str(), error.c_str());
        return;
    }
    const std::vector<std::uint8_t> small = thumbnail(picture);
    SDL_Texture* texture = engine::sdl::createRgbaTexture(renderer, kThumbWidth, kThumbHeight, small.data());
    if (!texture) return;
    const SDL_Rect cell{x, top, kThumbWidth, kThumbHeight};
    SDL_RenderCopy(renderer, texture, nullptr, &cell);
    SDL_DestroyTexture(texture);
}

// "storyboard.png", then "storyboard-2.png", ...
std::string pagePath(const std::string& path, size_t page) {
    if (page == 0) return path;
    const std::filesystem::path first(path);
    return (first.parent_path() / (first.stem().string() + "-" + std::to_string(page + 1) + first.extension().string()))
        .string();
}

bool writePage(const std::vector<Storyboard::Shot>& shots, size_t from, size_t to, const std::string& dir,
               const std::string& path) {
    // Rounded up, so a last page is only as tall as it needs: 9 shots make 2 rows.
    const int rows = static_cast<int>((to - from + kColumns - 1) / kColumns);
    const int width = kColumns * (kThumbWidth + kGap) + kGap;
    const int height = rows * kRowHeight + kGap;
    engine::sdl::OffscreenCanvas canvas(width, height);
    if (!canvas.renderer()) return false;
    engine::DrawList captions;
    for (size_t i = from; i < to; ++i) {
        // Column and row start again on each page, while the caption's number runs on. The tenth
        // shot of a page (offset 9) sits in column 1 of row 1, at x = 8 + 200 = 208 and top = 8 +
        // 304 = 312.
        const int x = kGap + static_cast<int>((i - from) % kColumns) * (kThumbWidth + kGap);
        const int top = kGap + static_cast<int>((i - from) / kColumns) * kRowHeight;
        // `top` is measured downwards but captions are placed from the bottom. On a one-row page,
        // 312 high, the caption's bottom is 312 - 8 - 256 - 40 = 8, right under the thumbnail.
        addCaption(captions, caption(shots[i], i + 1), static_cast<float>(x),
                   static_cast<float>(height - top - kThumbHeight - kCaptionHeight));
    }
    {
        // The captions are labels alone, so the asset paths are left empty.
        const engine::AssetPaths noPictures;
        engine::sdl::SdlRenderer renderer(canvas.renderer(), noPictures);
        renderer.renderOver(captions, {static_cast<float>(width), static_cast<float>(height)}, kBackground);
    }
    for (size_t i = from; i < to; ++i) {
        const int x = kGap + static_cast<int>((i - from) % kColumns) * (kThumbWidth + kGap);
        const int top = kGap + static_cast<int>((i - from) / kColumns) * kRowHeight;
        drawThumbnail(canvas.renderer(), (std::filesystem::path(dir) / shots[i].file).string(), x, top);
    }
    return canvas.savePng(path);
}

}  // namespace

bool Storyboard::write(const std::vector<Shot>& shots, const std::string& dir, const std::string& path) {
    constexpr size_t kPerPage = static_cast<size_t>(kColumns) * kRowsPerPage;
    bool written = true;
    // 100 shots make the ranges 0 to 95 and 96 to 99. `written` is tested after the call, so a
    // failed page doesn't stop the later ones from being drawn. Without shots no page is made and
    // the result is true.
    for (size_t from = 0, page = 0; from < shots.size(); from += kPerPage, ++page)
        written = writePage(shots, from, std::min(shots.size(), from + kPerPage), dir, pagePath(path, page)) && written;
    return written;
}

}  // namespace vantaloo
