#pragma once

#include "engine/backends/gles/FreetypeLineRasterizer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::gles {

// Label textures of one GLES renderer, by what they show (the drawing, the node's tint and the
// pixels a point takes): drawn once, reused while shown, let go when no label has used them
// for kKeptFrames frames or, on a new scene, when the frame did not use them; forgotten with
// the context.
class GlesLabelCache {
public:
    struct Entry {
        GLuint texture = 0;  // 0: nothing to draw
        int width = 0;       // in pixels
        int height = 0;
        Rect area;  // in the label's own space
        std::uint64_t lastUsed = 0;
    };

    explicit GlesLabelCache(GLint filter) : filter_(filter) {}
    ~GlesLabelCache();
    GlesLabelCache(const GlesLabelCache&) = delete;
    GlesLabelCache& operator=(const GlesLabelCache&) = delete;

    const Entry& get(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint);
    void endFrame();
    // Deletes the textures this frame did not use.
    void releaseUnused() { releaseUsedBefore(frame_); }
    void contextLost() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    static constexpr std::uint64_t kKeptFrames = 120;

private:
    void releaseUsedBefore(std::uint64_t frame);

    GLint filter_;
    FreetypeLineRasterizer rasterizer_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // the key being looked up, its room kept from label to label
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gles
