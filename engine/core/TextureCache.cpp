#include "engine/core/TextureCache.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {

bool readPngSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    // The format's own bounds: 1 to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    size = Size{static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool withinSideLimit(const Size& size) {
    return size.width <= static_cast<float>(Texture2D::kMaxSide) &&
           size.height <= static_cast<float>(Texture2D::kMaxSide);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    Size size;
    std::string path;
    bool placeholder = false;
    const std::optional<std::string> found = paths_.resolve(name);
    const bool readable = found && readPngSize(*found, size);
    const bool tooLarge = readable && !withinSideLimit(size);
    if (tooLarge) {
        log("engine: picture \"%s\" is %.0f x %.0f, past the %u a side the engine takes; drawn as missing",
            name.c_str(), static_cast<double>(size.width), static_cast<double>(size.height), Texture2D::kMaxSide);
    }
    if (readable && !tooLarge) {
        path = *found;
    } else if (auto fromManifest = manifest_.pictureSize(name)) {
        if (found && !readable) log("engine: picture \"%s\" is not a PNG; its manifest size is used", name.c_str());
        size = *fromManifest;
        placeholder = true;
    } else {
        reportMissingAsset(name);
        size = Size{64, 64};
        placeholder = true;
    }
    Texture2D* texture = Texture2D::create(name, path, size, placeholder);
    textures_[name] = texture;
    return texture;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
