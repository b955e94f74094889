/*
 * Lays a run's snapshots out as a grid of captioned thumbnails, eight to a row, and saves the
 * sheet as one PNG. A draw list is filled first, with a picture command and a label command for
 * each shot, and then rendered in one go onto an offscreen canvas. Positions have their origin at
 * the bottom-left with y upwards, so rows are counted down from the sheet's top. SDL's scale
 * quality hint is changed for the drawing and put back before the PNG is saved.
 */
#include "app/Storyboard.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/services/FontLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vantaloo {

namespace {

constexpr int kColumns = 8;
constexpr float kThumbScale = 0.25f;
constexpr float kThumbWidth = 768 * kThumbScale;
constexpr float kThumbHeight = 1024 * kThumbScale;
constexpr float kCaptionHeight = 40;
constexpr float kGap = 8;
constexpr float kCaptionSize = 15;

// `n` counts from 1: the third shot reads "3. MainScreen" with "12.5 s" on the line below.
std::string caption(const Storyboard::Shot& shot, size_t n) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", shot.time);
    return std::to_string(n) + ". " + shot.scene + "\n" + time;
}

void addCaption(engine::DrawList& list, const std::string& text, float x, float y) {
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
    command.world = engine::AffineTransform::translation(x, y);
    command.label = label;
}

}  // namespace

bool Storyboard::write(const std::vector<Shot>& shots, const std::string& dir, const std::string& path) {
    // Rounds up, so that a part-filled last row gets its space: 10 shots make (10 + 7) / 8 = 2
    // rows, on a sheet 1608 wide and 2 * 304 + 8 = 616 high. No shots at all still give a blank
    // sheet 8 high.
    const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
    const float width = kColumns * (kThumbWidth + kGap) + kGap;
    const float height = static_cast<float>(rows) * (kThumbHeight + kCaptionHeight + kGap) + kGap;
    engine::sdl::OffscreenCanvas canvas(static_cast<int>(width), static_cast<int>(std::max(height, kGap)));
    if (!canvas.renderer()) return false;

    // The snapshots are the pictures: found by their file names in their own directory.
    engine::AssetPaths paths;
    paths.addSearchPath(dir);
    engine::DrawList list;
    for (size_t i = 0; i < shots.size(); ++i) {
        const float x = kGap + static_cast<float>(i % kColumns) * (kThumbWidth + kGap);
        const float top = height - kGap - static_cast<float>(i / kColumns) * (kThumbHeight + kCaptionHeight + kGap);
        engine::DrawCommand& picture = list.addCommand();
        picture.kind = engine::DrawCommand::Kind::Picture;
        picture.picture = shots[i].file;
        picture.size = {768, 1024};
        // The scaling applies before the translation, so the offset is in sheet units and is not
        // shrunk with the picture.
        picture.world = engine::AffineTransform::translation(x, top - kThumbHeight) *
                        engine::AffineTransform::scaling(kThumbScale, kThumbScale);
        addCaption(list, caption(shots[i], i + 1), x, top - kThumbHeight - kCaptionHeight);
    }
    // Shrunk four times, the pictures read better averaged than sampled.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    // Copied, because the pointer belongs to SDL and may not outlive the SDL_SetHint below.
    const std::string previous = quality ? quality : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    {
        engine::sdl::SdlRenderer renderer(canvas.renderer(), paths);
        renderer.renderOver(list, {width, std::max(height, kGap)}, {40, 40, 48, 255});
    }
    if (previous.empty())
        SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    else
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, previous.c_str());
    return canvas.savePng(path);
}

}  // namespace vantaloo
