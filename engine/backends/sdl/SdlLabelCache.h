#pragma once

#include "engine/backends/sdl/LabelRasterizer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::sdl {

// Label textures of one renderer, by what they show: the drawing, the node's tint and the
// pixels a point takes. A label is drawn into a texture once and reused while it shows the
// same; a texture no label has used for a while is let go, so a counter that changes every
// frame does not pile them up, and on a new scene every one the frame did not use goes.
class SdlLabelCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
        int width = 0;                   // in pixels
        int height = 0;
        Rect area;  // in the label's own space
        std::uint64_t lastUsed = 0;
    };

    explicit SdlLabelCache(SDL_Renderer* renderer);
    ~SdlLabelCache();
    SdlLabelCache(const SdlLabelCache&) = delete;
    SdlLabelCache& operator=(const SdlLabelCache&) = delete;

    const Entry& get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint);
    // Ends a frame: textures unused for kKeptFrames frames go.
    void endFrame();
    // Lets go of the textures this frame did not use.
    void releaseUnused();
    size_t size() const { return entries_.size(); }

    static constexpr std::uint64_t kKeptFrames = 120;

private:
    void releaseUsedBefore(std::uint64_t frame);

    SDL_Renderer* renderer_;
    LabelRasterizer rasterizer_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // the key being looked up, its room kept from label to label
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
