#include "engine/backends/sdl/SdlLabelCache.h"

#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::sdl {

namespace {

std::string keyOf(const LabelDrawing& d, Color3B tint, float pixelsPerPoint) {
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%a %a %a %d %d %u %u %u %u %d %u %u %u %u %a %a %d %u %u %u %a",
                  static_cast<double>(d.fontSize), static_cast<double>(d.dimensions.width),
                  static_cast<double>(d.dimensions.height), static_cast<int>(d.hAlign), static_cast<int>(d.vAlign),
                  d.textColor.r, d.textColor.g, d.textColor.b, d.textColor.a, d.shadow ? 1 : 0, d.shadowColor.r,
                  d.shadowColor.g, d.shadowColor.b, d.shadowColor.a, static_cast<double>(d.shadowOffset.width),
                  static_cast<double>(d.shadowOffset.height), d.shadowBlur, tint.r, tint.g, tint.b,
                  static_cast<double>(pixelsPerPoint));
    std::string key = d.fontPath;
    key += '\0';
    key += numbers;
    key += '\0';
    key += d.text;
    return key;
}

}  // namespace

SdlLabelCache::SdlLabelCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlLabelCache::~SdlLabelCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const SdlLabelCache::Entry& SdlLabelCache::get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint) {
    std::string key = keyOf(drawing, tint, pixelsPerPoint);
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
