#pragma once

#include "engine/backends/SceneRelease.h"
#include "engine/backends/gles/GlesLabelCache.h"
#include "engine/backends/gles/GlesPictureCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::gles {

// Replays a frame's draw list with OpenGL ES 2.0 on the current context's bound framebuffer:
// the design area stretched over the whole target (exact fit), each quad under its full affine
// transform as two triangles, opacity and tint as vertex colours, alpha blending (additive for
// additive particles). Consecutive triangles of one texture and blend mode go to GL as one draw
// call. Its textures live in the context; when the context goes (a phone's surface went),
// contextLost forgets them and the next frame makes again every one it draws. When render is
// given a list of a new scene (DrawList::sceneNumber), it draws it and then deletes every picture
// and label texture that list did not draw; one let go and drawn again later is made again,
// as after a lost context.
class GlesRenderer : public RenderBackend {
public:
    enum class Sampling { Linear, Nearest };

    explicit GlesRenderer(const AssetPaths& paths, Sampling sampling = Sampling::Linear);
    // Deletes its GL objects in the current context.
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // The target's size in pixels: the surface's, or a render texture's while it is drawn. The
    // viewport becomes the whole target.
    void setTargetSize(int width, int height);
    // Where the design area goes in the target, in pixels from its top-left: a window draws the
    // game and its caption strip side by side this way.
    void setViewport(int x, int y, int width, int height);
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }

    // From now on, reads ahead on a thread of its own every picture `game` holds before a frame
    // draws it, and keeps what the game holds past a new scene.
    void readAheadFor(const TextureCache& game) { pictures_.readAheadFor(game); }

    // Clears to opaque black, then draws the game's frame: a list of a new scene lets go of
    // what it did not draw.
    void render(const DrawList& list, const Size& designSize) override;
    // Clears the whole target to `clear`, then draws into the viewport. It lets go of nothing:
    // a render texture's list, painted here amid the game's frames, is of no scene.
    void renderOver(const DrawList& list, const Size& designSize, Color4B clear);
    // Draws over what is there, into the viewport; the draw calls add to the frame's. It lets go
    // of nothing, and what it draws after render counts as used by the next frame: the caption
    // strip a window draws after the game keeps its labels over a scene change.
    void drawInViewport(const DrawList& list, const Size& designSize);
    // The target's pixels: RGBA, rows top first.
    std::vector<std::uint8_t> readPixels() const;

    void contextLost();
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }
    std::size_t picturesLoaded() const { return pictures_.size(); }
    GlesPictureCache& pictures() { return pictures_; }
    std::size_t labelsLoaded() const { return labels_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    enum class Blend { Alpha, Add };

    void clearTarget(Color4B clear);
    void endFrame();
    bool prepare();
    void draw(const DrawCommand& command, const AffineTransform& toScreen);
    void drawPicture(const DrawCommand& c, const AffineTransform& m);
    void drawLabel(const DrawCommand& c, const AffineTransform& m);
    void drawProgress(const DrawCommand& c, const AffineTransform& m);
    void drawParticles(const DrawCommand& c, const AffineTransform& m);
    void drawSkeleton(const DrawCommand& c, const AffineTransform& m);
    void quad(GLuint texture, const AffineTransform& m, const Rect& area, const std::array<Vec2, 4>& texels,
              Color4B color, Blend blend);
    void addVertex(const AffineTransform& m, const Vec2& p, const Vec2& uv, Color4B color);
    // Starts gathering for this texture and blend mode, sending what was gathered for others.
    void batch(GLuint texture, Blend blend);
    void flush();

    GlesPictureCache pictures_;
    GlesLabelCache labels_;
    GLuint program_ = 0;
    GLint targetUniform_ = -1;
    GLint samplerUniform_ = -1;
    int width_ = 1;
    int height_ = 1;
    struct Viewport {
        int x, y, width, height;
    } viewport_{0, 0, 1, 1};
    float pixelsPerPoint_ = 1;
    GLuint batchTexture_ = 0;
    Blend batchBlend_ = Blend::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
    int drawCalls_ = 0;
    bool failureLogged_ = false;
    SceneRelease sceneRelease_;  // of the lists render draws
};

}  // namespace engine::gles
