/*
 * Turns label drawings into textures and finds them again by a key made of drawing, tint and
 * scale. A lookup stamps its entry with the current frame number, ending a frame moves that number
 * on, and entries are released by comparing stamps with it.
 */
#include "engine/backends/sdl/SdlLabelCache.h"

#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

namespace engine::sdl {

SdlLabelCache::SdlLabelCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlLabelCache::~SdlLabelCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const SdlLabelCache::Entry& SdlLabelCache::get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint) {
    labelKey(key_, drawing, tint, pixelsPerPoint);
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
        const LabelImage image = rasterizer_.rasterize(drawing, tint, pixelsPerPoint);
        if (!image.rgba.empty()) {
            entry.texture = createRgbaTexture(renderer_, image.width, image.height, image.rgba.data());
            entry.width = image.width;
            entry.height = image.height;
            entry.area = image.area;
            if (!entry.texture) log("engine: label texture cannot be made (%s)", SDL_GetError());
        }
        // A label without pixels or texture is stored too, so it is not rasterized and logged
        // again on the next lookup.
        it = entries_.emplace(key_, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void SdlLabelCache::endFrame() {
    // The numbers are unsigned, so the test keeps the subtraction from wrapping. At frame 119 the
    // limit is 0 and nothing goes; at 120 it is 1 and entries last used in frame 0 go.
    if (frame_ + 1 >= kKeptFrames) releaseUsedBefore(frame_ + 1 - kKeptFrames);
    ++frame_;
}

void SdlLabelCache::releaseUnused() {
    // Has to run before endFrame(): once the number has moved on, no entry carries it and all
    // would go.
    releaseUsedBefore(frame_);
}

void SdlLabelCache::releaseUsedBefore(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& entry) {
        if (entry.second.lastUsed >= frame) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace engine::sdl
