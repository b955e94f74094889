/*
 * Makes a texture for a label when it is first asked for and hands the same one out afterwards.
 * get() stamps the entry with the current frame number, and endFrame() drops entries whose stamp
 * is too old before it advances that number.
 */
#include "engine/backends/gles/GlesLabelCache.h"

#include "engine/backends/LabelComposer.h"
#include "engine/backends/gles/GlesPictureCache.h"
#include "engine/core/Log.h"

namespace engine::gles {

GlesLabelCache::~GlesLabelCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    }
}

const GlesLabelCache::Entry& GlesLabelCache::get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint) {
    labelKey(key_, drawing, tint, pixelsPerPoint);
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
        const LabelImage image = composeLabel(drawing, tint, pixelsPerPoint, rasterizer_);
        if (!image.rgba.empty()) {
            entry.texture = uploadRgba(image.width, image.height, image.rgba.data(), filter_);
            entry.width = image.width;
            entry.height = image.height;
            entry.area = image.area;
            if (!entry.texture) log("engine: label texture cannot be made");
        }
        // Stored even without a texture, so an empty or failed label is not composed again each
        // frame.
        it = entries_.emplace(key_, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void GlesLabelCache::endFrame() {
    // At frame 200 entries last used before frame 81 go; in the first frames the check keeps the
    // unsigned subtraction from wrapping.
    releaseUsedBefore(frame_ + 1 >= kKeptFrames ? frame_ + 1 - kKeptFrames : 0);
    ++frame_;
}

void GlesLabelCache::releaseUsedBefore(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gles
