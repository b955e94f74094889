#pragma once

#include "engine/backends/SceneRelease.h"
#include "engine/backends/sdl/SdlLabelCache.h"
#include "engine/backends/sdl/SdlPictureCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Replays a frame's draw list on an SDL renderer: the design area stretched over the renderer's
// viewport (the whole output unless one is set; exact fit), each quad under its full affine
// transform as two triangles, opacity and tint as vertex colours, alpha blending (additive for
// additive particles). A quad that stays axis-aligned on screen (flipped or not) goes through
// SDL_RenderCopyF instead: the same quad, and on the software renderer texel for pixel, where its
// triangles sample up to a texel short (docs/performance.md). What reaches past the viewport is
// clipped before SDL sees it (Clipping.h): copies to the viewport, triangles to a band round it,
// so a picture scaled far past the window costs what it shows. Pictures and label textures belong
// to this renderer, so the SDL renderer must outlive it; when a list of a new scene comes
// (DrawList::sceneNumber), the renderer draws it and lets go of every picture and label texture
// it did not draw. Nothing is presented: that is the window's business.
class SdlRenderer : public RenderBackend {
public:
    SdlRenderer(SDL_Renderer* renderer, const AssetPaths& paths);

    // Clears to opaque black, then draws the frame's list; on a new scene, lets go of what it did
    // not draw.
    void render(const DrawList& list, const Size& designSize) override;
    // Clears to `clear`, then draws (a picture painted mid-frame); lets go of nothing.
    void renderOver(const DrawList& list, const Size& designSize, Color4B clear);
    // Draws over what is there, into the renderer's viewport: a window draws the game and its
    // caption strip side by side this way. What it draws counts as drawn in the next frame.
    void drawInViewport(const DrawList& list, const Size& designSize);

    // From now on, reads ahead on a thread of its own every picture `game` holds before a frame
    // draws it, and keeps what the game holds past a new scene: a window's scene then shows its
    // first frame without reading a file.
    void readAheadFor(const TextureCache& game) { pictures_.readAheadFor(game); }

    // Off, every quad is drawn as triangles: to compare the two ways and to time them.
    void setCopiesAxisAligned(bool on) { copiesAxisAligned_ = on; }
    bool copiesAxisAligned() const { return copiesAxisAligned_; }

    SdlPictureCache& pictures() { return pictures_; }
    const SdlPictureCache& pictures() const { return pictures_; }
    const SdlLabelCache& labels() const { return labels_; }
    // What the last frame asked of SDL: copies, rectangle fills and batches of triangles.
    int drawCalls() const { return drawCalls_; }

private:
    // A texture, or none for a plain colour, with its size in pixels.
    struct Fill {
        SDL_Texture* texture = nullptr;
        int width = 1;
        int height = 1;
    };

    void draw(const DrawCommand& command, const AffineTransform& toScreen);
    void drawPicture(const DrawCommand& c, const AffineTransform& m);
    void drawRect(const DrawCommand& c, const AffineTransform& m);
    void drawLabel(const DrawCommand& c, const AffineTransform& m);
    void drawProgress(const DrawCommand& c, const AffineTransform& m);
    void drawParticles(const DrawCommand& c, const AffineTransform& m);
    void drawSkeleton(const DrawCommand& c, const AffineTransform& m);
    void drawSkeletonPlaceholder(const DrawCommand& c, const AffineTransform& m);

    // `area` of the node's space, showing `shown` of the picture (normalised, y up, as the
    // node's space runs), mirrored by the flips.
    void quad(const Fill& fill, const AffineTransform& m, const Rect& area, const Rect& shown, bool flipX, bool flipY,
              SDL_Color color, SDL_BlendMode mode);
    // The same through SDL_RenderCopyF or SDL_RenderFillRectF; false when the quad does not
    // stay axis-aligned on screen or would sample the picture differently.
    bool copyQuad(const Fill& fill, const AffineTransform& m, const Rect& area, const Rect& shown, bool flipX,
                  bool flipY, SDL_Color color, SDL_BlendMode mode);
    void addVertex(const AffineTransform& m, const Vec2& p, const Vec2& uv, SDL_Color color);
    // Adds two triangles over the four vertices last added.
    void addQuadIndices();
    // Triangles in a row with the same fill and blending go to SDL as one call, in their order:
    // a window's renderer then makes one draw of sixty sprites of a picture, not sixty.
    void batch(const Fill& fill, SDL_BlendMode mode);
    // Replaces the gathered triangles that reach far past the target by their parts near it.
    void clipFarTriangles();
    // Sends the gathered triangles.
    void flush();
    void clearTarget(Color4B clear);
    // Ends a frame of drawing: what is drawn after it counts as drawn in the next.
    void endFrame();
    Fill fillOf(const SdlPictureCache::Picture& picture) const;

    SDL_Renderer* renderer_;
    SdlPictureCache pictures_;
    SdlLabelCache labels_;
    bool copiesAxisAligned_ = true;
    SceneRelease sceneRelease_;
    float pixelsPerPoint_ = 1;
    bool failureLogged_ = false;
    Fill batchFill_;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> clippedIndices_;
    std::vector<SDL_Vertex> polygon_;
    float targetWidth_ = 0;
    float targetHeight_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
