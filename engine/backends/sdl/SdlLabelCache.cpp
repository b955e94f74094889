#include "engine/backends/sdl/SdlLabelCache.h"

#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

#include <cstdint>

namespace engine::sdl {

namespace {

// The drawing's numbers as their bytes: exact, and cheap enough for every label of every frame.
template <class T>
void appendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The font path (which holds no NUL), a NUL, the numbers in a fixed size, then the text.
void makeKey(std::string& key, const LabelDrawing& d, Color3B tint, float pixelsPerPoint) {
    key.assign(d.fontPath);
    key += '\0';
    for (const float v : {d.fontSize, d.dimensions.width, d.dimensions.height, d.shadowOffset.width,
                          d.shadowOffset.height, pixelsPerPoint})
        appendBytes(key, v);
    for (const int v : {static_cast<int>(d.hAlign), static_cast<int>(d.vAlign), d.shadow ? 1 : 0, d.shadowBlur})
        appendBytes(key, v);
    for (const std::uint8_t v : {d.textColor.r, d.textColor.g, d.textColor.b, d.textColor.a, d.shadowColor.r,
                                 d.shadowColor.g, d.shadowColor.b, d.shadowColor.a, tint.r, tint.g, tint.b})
        appendBytes(key, v);
    key += d.text;
}

}  // namespace

SdlLabelCache::SdlLabelCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlLabelCache::~SdlLabelCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const SdlLabelCache::Entry& SdlLabelCache::get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint) {
    makeKey(key_, drawing, tint, pixelsPerPoint);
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
        it = entries_.emplace(key_, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void SdlLabelCache::endFrame() {
    if (frame_ + 1 >= kKeptFrames) releaseUsedBefore(frame_ + 1 - kKeptFrames);
    ++frame_;
}

void SdlLabelCache::releaseUnused() {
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
