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
    std::string key = labelKey(drawing, tint, pixelsPerPoint);
    auto it = entries_.find(key);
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
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void SdlLabelCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed >= kKeptFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::sdl
