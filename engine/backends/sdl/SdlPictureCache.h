#pragma once

#include "engine/core/AssetPaths.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

namespace engine::sdl {

// The pictures one renderer draws, by file name, each decoded once from the asset paths and kept
// until the cache goes. A picture that is not there, or cannot be read, is drawn as the
// placeholder: magenta with a dark frame and cross, stretched over its quad; so is one that would
// take the pictures kept past kMaxDecodedPixels.
class SdlPictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // nullptr only when SDL could make no texture at all
        int width = 0;                   // in pixels
        int height = 0;
        bool placeholder = false;
    };

    SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels = kMaxDecodedPixels);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // Four times what the whole pack takes at its manifest's sizes (256 MiB of RGBA).
    static constexpr std::uint32_t kMaxDecodedPixels = 64u << 20;

    const Picture& get(const std::string& name);
    const Picture& placeholder();
    // A soft white dot: particles whose picture cannot be had (a description may carry its
    // picture inside itself, which the drawing does not pass on) still look like particles.
    const Picture& dot();

private:
    Picture load(const std::string& name);
    Picture generated(int side, bool dotShape);

    SDL_Renderer* renderer_;
    const AssetPaths& paths_;
    std::uint32_t maxPixels_;
    double decodedPixels_ = 0;
    std::map<std::string, Picture> pictures_;
    Picture placeholder_;
    Picture dot_;
};

}  // namespace engine::sdl
