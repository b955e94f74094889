#pragma once

#include "engine/core/FileStamp.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture2D.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class AssetManifest;
class AssetPaths;

// Pictures by file name. The size comes from the PNG file's header when the file is found,
// otherwise from the manifest; a name in neither is a missing asset and gets a 64 x 64
// placeholder so the scene still builds. A picture past Texture2D::kMaxSide a side or
// Texture2D::kMaxPixels in all is refused with a log line and drawn as missing; so is a file whose
// chunks are not whole (junk after its header), which takes its manifest size as a missing one
// does. A picture with a side more than twice its manifest size takes its manifest size (a log
// line): the pack is laid out, and its memory budgeted, at the manifest's sizes. Whether a file's
// chunks are whole is worked out once for each version of the file (its `FileStamp`), however
// often its picture is let go and asked for again; what is logged is logged at every entry.
class TextureCache {
public:
    TextureCache(const AssetPaths& paths, const AssetManifest& manifest) : paths_(paths), manifest_(manifest) {}

    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeAllTextures() {
        textures_.clear();
        ++changes_;
    }
    // Lets go of the pictures nothing but the cache holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }

    // Whether something besides the cache holds the picture: a sprite, a particle system, a skeleton.
    bool isHeld(const std::string& name) const;
    // Hands `f` each picture something besides the cache holds that has a file.
    template <class F>
    void forEachHeldFile(F&& f) const {
        for (const auto& [name, texture] : textures_) {
            if (texture->getReferenceCount() > 1 && !texture->getPath().empty()) f(*texture);
        }
    }
    // Counts the pictures asked for and let go, so that a renderer reading pictures ahead looks
    // again only when it changed.
    std::uint64_t changes() const { return changes_; }

private:
    bool chunksWhole(const std::string& path);

    const AssetPaths& paths_;
    const AssetManifest& manifest_;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<FileStamp, bool> wholeFiles_;  // each file version checked, and whether it was whole
    std::uint64_t changes_ = 0;
};

// Width and height from a PNG file's IHDR chunk; false when the file is not a PNG.
bool readPngSize(const std::string& path, Size& size);
// Whether the file's chunks are whole: the header first, image data, the end last, each chunk's
// checksum right, nothing after it.
bool pngChunksWhole(const std::string& path);
// Whether neither side is past Texture2D::kMaxSide and there are at most Texture2D::kMaxPixels.
bool withinPictureLimits(const Size& size);

}  // namespace engine
