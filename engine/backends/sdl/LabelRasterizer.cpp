/*
 * Renders lines of text with SDL_ttf and hands them on as plain coverage, one byte a pixel.
 * rasterize passes this object to the label composer as its source of lines; line gets a font from
 * the cache and copies the alpha of the rendered text. Open fonts and paths that failed are
 * remembered until destruction.
 */
#include "engine/backends/sdl/LabelRasterizer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::sdl {

namespace {

// SDL_ttf takes whole point sizes; at 9 dots an inch a point is an eighth of a pixel, so
// sizes keep eighths of a pixel.
constexpr unsigned kDotsPerInch = 9;
constexpr float kStepsPerPixel = 8;

}  // namespace

LabelRasterizer::LabelRasterizer() : ready_(TTF_Init() == 0) {
    if (!ready_) log("engine: SDL_ttf cannot start (%s); labels are not drawn", TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last, and only to match a
// successful TTF_Init.
LabelRasterizer::~LabelRasterizer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* LabelRasterizer::font(const std::string& path, float pixelSize) {
    // A size of 20.3 pixels is 162.4 steps, rounded to 162, so the font opens at 20.25 pixels.
    // Sizes that round alike share one font, and the minimum is one step.
    const long steps = std::max(1L, std::lround(pixelSize * kStepsPerPixel));
    const auto key = std::make_pair(path, steps);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Failure is kept by path alone: once a font fails at one size, sizes not yet open are refused
    // without another try or log line.
    if (failed_.count(path)) return nullptr;
    TTF_Font* opened = TTF_OpenFontDPI(path.c_str(), static_cast<int>(steps), kDotsPerInch, kDotsPerInch);
    if (!opened) {
        failed_.insert(path);
        log("engine: font \"%s\" cannot be drawn with (%s); its labels are not drawn", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Light hinting with glyphs at fractional positions keeps the advances the engine measured.
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT_SUBPIXEL);
    // The map owns the font, so callers must not close it.
    fonts_.emplace(key, opened);
    return opened;
}

LabelImage LabelRasterizer::rasterize(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint) {
    if (!ready_) return {};
    return composeLabel(drawing, tint, pixelsPerPoint, *this);
}

bool LabelRasterizer::line(const std::string& fontPath, float pixelSize, const std::string& text, LineCoverage& out) {
    TTF_Font* f = font(fontPath, pixelSize);
    if (!f) return false;
    // The text is rendered in white because only its alpha is used.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    if (SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(surface);
        return false;
    }
    const SDL_PixelFormat* format = surface->format;
    out.width = surface->w;
    out.height = surface->h;
    out.alpha.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, which may be larger than the pixels of a row take up, while
        // the output is packed without gaps.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(surface->w) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>((row[x] & format->Amask) >> format->Ashift);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine::sdl
