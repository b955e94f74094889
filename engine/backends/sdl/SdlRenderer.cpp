/*
 * Plays a draw list through an SDL renderer. A command's transform is joined with the map from
 * design points to output pixels; the command then becomes direct copies and fills, or triangles
 * gathered in a shared vertex and index list. Triangles wait while texture and blend mode stay the
 * same and are sent on a change, before a direct draw and at the end of the list, which keeps the
 * list's order on screen. Full renders also clear the target and end the caches' frame; drawing in
 * the viewport alone does neither.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/backends/CommandGeometry.h"
#include "engine/backends/ProgressShape.h"
#include "engine/backends/sdl/Clipping.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {

namespace {

// Label textures are drawn at the window's scale, in quarter steps so that a window being
// resized does not make a texture for every size it passes through.
constexpr float kLabelScaleStep = 0.25f;
// A copy takes whole texels: a part of a picture that does not start and end on whole texels
// (give or take this much) is drawn as triangles.
constexpr float kTexelSlack = 1e-3f;

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// 63.9995 passes for 64; 63.99 does not.
bool nearlyWhole(float v) {
    return std::fabs(v - std::round(v)) < kTexelSlack;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetPaths& paths)
    : renderer_(renderer), pictures_(renderer, paths), labels_(renderer) {}

void SdlRenderer::render(const DrawList& list, const Size& designSize) {
    if (!renderer_) return;
    pictures_.lookAhead();
    clearTarget({0, 0, 0, 255});
    drawInViewport(list, designSize);
    // Only the frame's own list counts: a caption strip or a picture painted beside it is of no
    // scene.
    sceneRelease_.afterDrawing(list, pictures_, labels_);
    // Comes after the release above, because the label cache finds what a frame did not use by the
    // frame number that this moves on.
    endFrame();
}

// Leaves out the look-ahead and the scene release but still ends a frame in the caches, so unused
// labels age here too.
void SdlRenderer::renderOver(const DrawList& list, const Size& designSize, Color4B clear) {
    if (!renderer_) return;
    clearTarget(clear);
    drawInViewport(list, designSize);
    endFrame();
}

void SdlRenderer::clearTarget(Color4B clear) {
    // drawInViewport() does not reset the count, so lists drawn after this clear add to it.
    drawCalls_ = 0;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Covers the whole target, also what lies outside the viewport.
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    pictures_.endFrame();
    labels_.endFrame();
}

void SdlRenderer::drawInViewport(const DrawList& list, const Size& designSize) {
    if (!renderer_) return;
    // Until one is set, the viewport is the whole output.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    const int width = viewport.w, height = viewport.h;
    if (width <= 0 || height <= 0) return;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes, before the divisions.
    if (!(designSize.width > 0) || !(designSize.height > 0)) return;

    targetWidth_ = static_cast<float>(width);
    targetHeight_ = static_cast<float>(height);
    // Design points (origin bottom-left, y up) to output pixels (origin top-left, y down).
    const float sx = static_cast<float>(width) / designSize.width;
    const float sy = static_cast<float>(height) / designSize.height;
    // For a 480 x 320 design on a 960 x 640 output both scales are 2, and the point (10, 20) lands
    // at (20, 600): y is negated, then moved down by the height.
    const AffineTransform toScreen{sx, 0, 0, -sy, 0, static_cast<float>(height)};
    // Takes the larger scale to the nearest quarter, and at least one quarter: 1.6 gives 1.5, 1.7
    // gives 1.75 and 0.05 gives 0.25.
    pixelsPerPoint_ = std::max(kLabelScaleStep, std::round(std::max(sx, sy) / kLabelScaleStep) * kLabelScaleStep);
    for (const DrawCommand& command : list.commands()) draw(command, toScreen);
    // The last batch has no later change of texture to send it.
    flush();
    batchFill_ = {};  // the frame's textures may go now
}

void SdlRenderer::draw(const DrawCommand& c, const AffineTransform& toScreen) {
    // The node's own transform applies first, so m takes its points straight to output pixels.
    const AffineTransform m = toScreen * c.world;
    switch (c.kind) {
        case DrawCommand::Kind::Picture:
            drawPicture(c, m);
            break;
        case DrawCommand::Kind::Rect:
            drawRect(c, m);
            break;
        case DrawCommand::Kind::Label:
            drawLabel(c, m);
            break;
        case DrawCommand::Kind::Progress:
            drawProgress(c, m);
            break;
        case DrawCommand::Kind::Particles:
            drawParticles(c, m);
            break;
        case DrawCommand::Kind::Skeleton:
            drawSkeleton(c, m);
            break;
    }
}

// Sides are held to at least 1, so the texel arithmetic does not meet a size of zero.
SdlRenderer::Fill SdlRenderer::fillOf(const SdlPictureCache::Picture& picture) const {
    return {picture.texture, std::max(1, picture.width), std::max(1, picture.height)};
}

void SdlRenderer::drawPicture(const DrawCommand& c, const AffineTransform& m) {
    const SdlPictureCache::Picture& picture = pictures_.get(c.picture);
    if (!picture.texture) return;
    quad(fillOf(picture), m, {0, 0, c.size.width, c.size.height}, {0, 0, 1, 1}, c.flipX, c.flipY, sdlColor(colorOf(c)),
         SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawRect(const DrawCommand& c, const AffineTransform& m) {
    // The empty fill has no texture, which marks a plain coloured quad; its texture coordinates
    // have no effect.
    quad({}, m, {0, 0, c.size.width, c.size.height}, {0, 0, 1, 1}, false, false, sdlColor(colorOf(c)),
         SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawLabel(const DrawCommand& c, const AffineTransform& m) {
    if (!c.label) return;
    const SdlLabelCache::Entry& entry = labels_.get(*c.label, c.color, pixelsPerPoint_);
    if (!entry.texture) return;
    // The text colour and the node's tint are in the texture; the opacity applies over both.
    quad({entry.texture, entry.width, entry.height}, m, entry.area, {0, 0, 1, 1}, false, false,
         {255, 255, 255, c.opacity}, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawProgress(const DrawCommand& c, const AffineTransform& m) {
    if (!c.progress) return;
    const SdlPictureCache::Picture& picture = pictures_.get(c.picture);
    if (!picture.texture) return;
    const Fill fill = fillOf(picture);
    const ProgressDrawing& d = *c.progress;
    const float w = c.size.width, h = c.size.height;
    if (!d.radial) {
        // The area is in fractions of the picture, y up. Scaled by the node's size it says where
        // to draw, and as it is, which part to show: (0, 0, 0.5, 1) on a 200 x 40 node covers 100
        // x 40 with half the picture, so the bar is cut and not squeezed.
        const Rect shown = progressBarArea(d);
        if (shown.size.width <= 0 || shown.size.height <= 0) return;
        const Rect area{shown.origin.x * w, shown.origin.y * h, shown.size.width * w, shown.size.height * h};
        quad(fill, m, area, shown, c.flipX, c.flipY, sdlColor(colorOf(c)), SDL_BLENDMODE_BLEND);
        return;
    }
    const std::vector<Vec2> fan = progressRadialFan(d, c.size);
    if (fan.size() < 3) return;
    batch(fill, SDL_BLENDMODE_BLEND);
    const SDL_Color color = sdlColor(colorOf(c));
    // Counted after batch(), which may flush and empty the vertices; an earlier count could point
    // past them.
    const int base = static_cast<int>(vertices_.size());
    for (const Vec2& p : fan) {
        // Texture rows run downwards and the fan's y upwards, so y is turned over unless the
        // picture is flipped. The point (0.25, 1) reads the texture at (0.25, 0), or at (0.75, 0)
        // with flipX.
        const Vec2 uv{c.flipX ? 1 - p.x : p.x, c.flipY ? p.y : 1 - p.y};
        addVertex(m, {p.x * w, p.y * h}, uv, color);
    }
    // The triangles share the first point: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4),
    // counted from base.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void SdlRenderer::drawParticles(const DrawCommand& c, const AffineTransform& m) {
    if (!c.particles || c.particles->particles.empty()) return;
    // The dot is the fallback: a named picture that turns out to be a placeholder does not replace
    // it.
    const SdlPictureCache::Picture* picture = &pictures_.dot();
    if (!c.picture.empty()) {
        const SdlPictureCache::Picture& named = pictures_.get(c.picture);
        if (!named.placeholder) picture = &named;
    }
    if (!picture->texture) return;
    // One texture and mode serve the whole command, so its particles can go out in one draw call.
    batch(fillOf(*picture), c.particles->additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    for (const ParticleDrawing::Particle& p : c.particles->particles) {
        // Skips NaN as well as zero and negative sizes.
        if (!(p.size > 0)) continue;
        const AffineTransform local = particleTransform(m, p);
        const SDL_Color color = sdlColor(tinted(p.color, c));
        for (size_t k = 0; k < 4; ++k) addVertex(local, kParticleCorners[k], kParticleTexels[k], color);
        addQuadIndices();
    }
}

void SdlRenderer::drawSkeleton(const DrawCommand& c, const AffineTransform& m) {
    if (!c.skeleton) return;
    const SkeletonDrawing& s = *c.skeleton;
    if (s.regions.empty()) {
        drawSkeletonPlaceholder(c, m);
        return;
    }
    for (const SkeletonDrawing::Region& region : s.regions) {
        const SdlPictureCache::Picture& picture = pictures_.get(region.picture);
        if (!picture.texture) continue;
        const Fill fill = fillOf(picture);
        // Neighbouring regions of the same picture share a batch, while a change of picture
        // flushes, so regions overlap in their listed order.
        batch(fill, SDL_BLENDMODE_BLEND);
        const std::array<Vec2, 4> texels = regionTexels(region, fill.width, fill.height, picture.placeholder);
        const SDL_Color color = sdlColor(tinted(region.color, c));
        // The corners are already placed in the node's space, so m applies to them directly.
        for (size_t k = 0; k < 4; ++k) addVertex(m, region.corners[k], texels[k], color);
        addQuadIndices();
    }
}

void SdlRenderer::drawSkeletonPlaceholder(const DrawCommand& c, const AffineTransform& m) {
    const SkeletonPlaceholder placeholder = skeletonPlaceholder(c);
    if (placeholder.parts.empty()) return;
    for (const SkeletonPlaceholder::Part& part : placeholder.parts) {
        quad({}, m, part.area, {0, 0, 1, 1}, false, false, sdlColor(part.color), SDL_BLENDMODE_BLEND);
    }
    // Drawn after the parts, so the name lies on top of them.
    const SdlLabelCache::Entry& entry = labels_.get(placeholder.name, c.color, pixelsPerPoint_);
    if (!entry.texture) return;
    quad({entry.texture, entry.width, entry.height}, m, entry.area, {0, 0, 1, 1}, false, false,
         {255, 255, 255, c.opacity}, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::quad(const Fill& fill, const AffineTransform& m, const Rect& area, const Rect& shown, bool flipX,
                       bool flipY, SDL_Color color, SDL_BlendMode mode) {
    // A refusal comes before anything is drawn, so the triangles below cannot double the quad.
    if (copiesAxisAligned_ && copyQuad(fill, m, area, shown, flipX, flipY, color, mode)) return;
    batch(fill, mode);
    const float x0 = area.getMinX(), x1 = area.getMaxX(), y0 = area.getMinY(), y1 = area.getMaxY();
    const std::array<Vec2, 4> texels = quadTexels(shown, flipX, flipY);
    // The corners go round the edge from (x0, y0), the order addQuadIndices() relies on.
    addVertex(m, {x0, y0}, texels[0], color);
    addVertex(m, {x1, y0}, texels[1], color);
    addVertex(m, {x1, y1}, texels[2], color);
    addVertex(m, {x0, y1}, texels[3], color);
    addQuadIndices();
}

// Draws an upright quad without triangles. True means the quad is dealt with, also when no part of
// it reaches the target; false leaves it to the caller, with nothing drawn or flushed.
bool SdlRenderer::copyQuad(const Fill& fill, const AffineTransform& m, const Rect& area, const Rect& shown, bool flipX,
                           bool flipY, SDL_Color color, SDL_BlendMode mode) {
    // Rotation and skew need triangles, a quarter turn included.
    if (m.b != 0 || m.c != 0) return false;
    // On screen: x grows with the node's x when a > 0, y down with the node's y up when d < 0.
    const float left = m.a * area.getMinX() + m.tx, right = m.a * area.getMaxX() + m.tx;
    const float bottom = m.d * area.getMinY() + m.ty, top = m.d * area.getMaxY() + m.ty;
    // A negative scale swaps the edges, so they are put in order here and the mirroring is left to
    // the flip flags.
    const SDL_FRect onScreen{std::min(left, right), std::min(top, bottom), std::fabs(right - left),
                             std::fabs(bottom - top)};
    if (!fill.texture) {
        // Cuts the fill to the target: a span from -50, 120 wide, becomes 0 to 70.
        const float x0 = std::max(onScreen.x, 0.0f), y0 = std::max(onScreen.y, 0.0f);
        const float x1 = std::min(onScreen.x + onScreen.w, targetWidth_),
                    y1 = std::min(onScreen.y + onScreen.h, targetHeight_);
        // Nothing is left on the target, so the quad is done; the negated tests catch NaN too.
        if (!(x0 < x1) || !(y0 < y1)) return true;
        const SDL_FRect onTarget{x0, y0, x1 - x0, y1 - y0};
        // The waiting triangles come earlier in the list and belong beneath this fill.
        flush();
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &onTarget);
        ++drawCalls_;
        return true;
    }
    const float tw = static_cast<float>(fill.width), th = static_cast<float>(fill.height);
    // The part of the picture shown, in texels; a flip shows the mirrored part, mirrored.
    const float sx = (flipX ? 1 - shown.getMaxX() : shown.getMinX()) * tw, sw = shown.size.width * tw;
    // Rows count from the top while the shown part's y goes up. On a picture 64 high the lowest
    // quarter starts at row (1 - 0.25) * 64 = 48 and takes 16 rows; with flipY it starts at row 0.
    const float sy = (flipY ? shown.getMinY() : 1 - shown.getMaxY()) * th, sh = shown.size.height * th;
    // 0.3 of 64 texels is 19.2, which a copy would have to round, shifting or stretching the
    // picture; triangles take the fraction.
    if (!nearlyWhole(sx) || !nearlyWhole(sy) || !nearlyWhole(sw) || !nearlyWhole(sh)) return false;
    int flip = SDL_FLIP_NONE;
    // Two mirrorings cancel out: flipX on a node with a negative x scale draws unmirrored.
    if (flipX != (m.a < 0)) flip |= SDL_FLIP_HORIZONTAL;
    // The map to the output has already turned y over, so m.d is negative for an upright node and
    // the comparison is the other way round.
    if (flipY != (m.d > 0)) flip |= SDL_FLIP_VERTICAL;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(fill.texture, &scaling);
    const bool nearest = scaling == SDL_ScaleModeNearest;
    const CopyParts across =
        clipCopySpan({onScreen.x, onScreen.w, static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sw))},
                     flip & SDL_FLIP_HORIZONTAL, nearest, targetWidth_);
    const CopyParts down =
        clipCopySpan({onScreen.y, onScreen.h, static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sh))},
                     flip & SDL_FLIP_VERTICAL, nearest, targetHeight_);
    if (across.count == 0 || down.count == 0) return true;
    flush();
    // Mode and tint stay with the texture, so they are set afresh for this quad. Triangles carry
    // their colour in the vertices, where SDL ignores the texture's tint.
    SDL_SetTextureBlendMode(fill.texture, mode);
    SDL_SetTextureColorMod(fill.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(fill.texture, color.a);
    // Both axes are cut on their own and may come in several parts; two across and two down make
    // four copies.
    for (int i = 0; i < down.count; ++i) {
        for (int j = 0; j < across.count; ++j) {
            const CopySpan& x = across.part[static_cast<size_t>(j)];
            const CopySpan& y = down.part[static_cast<size_t>(i)];
            const SDL_Rect source{x.first, y.first, x.count, y.count};
            const SDL_FRect part{x.start, y.start, x.length, y.length};
            ++drawCalls_;
            if (flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, fill.texture, &source, &part);
            } else {
                SDL_RenderCopyExF(renderer_, fill.texture, &source, &part, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        }
    }
    return true;
}

void SdlRenderer::addVertex(const AffineTransform& m, const Vec2& p, const Vec2& uv, SDL_Color color) {
    // Transforming here lets commands with different transforms share one batch.
    const Vec2 q = m.apply(p);
    vertices_.push_back(SDL_Vertex{SDL_FPoint{q.x, q.y}, color, SDL_FPoint{uv.x, uv.y}});
}

void SdlRenderer::addQuadIndices() {
    // Expects the quad's four corners to be the last vertices added. With 12 vertices base is 8,
    // and the triangles are (8, 9, 10) and (8, 10, 11).
    const int base = static_cast<int>(vertices_.size()) - 4;
    for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

// Call this before adding vertices, since a change empties the lists. Plain quads share a batch as
// well, their textures being equally null.
void SdlRenderer::batch(const Fill& fill, SDL_BlendMode mode) {
    if (fill.texture == batchFill_.texture && mode == batchMode_) return;
    // Has to come before the new fill is stored, because flush() draws with the stored one.
    flush();
    batchFill_ = fill;
    batchMode_ = mode;
}

void SdlRenderer::clipFarTriangles() {
    // SDL's software triangles cost what they cover of the target, so a triangle is clipped only
    // when it reaches past a band as wide as the target round it: the common sprite half off
    // the window is drawn as it is, and no coordinate grows past three targets.
    const SDL_FRect band{-targetWidth_, -targetHeight_, 3 * targetWidth_, 3 * targetHeight_};
    // On an 800 x 600 target the band runs from -800 to 1600 across and from -600 to 1200 down.
    const auto inside = [&band, this](int i) {
        const SDL_FPoint& p = vertices_[static_cast<size_t>(i)].position;
        return p.x >= band.x && p.x <= band.x + band.w && p.y >= band.y && p.y <= band.y + band.h;
    };
    // Usually nothing reaches that far and the lists stay as they are; an empty batch also returns
    // here.
    if (std::all_of(indices_.begin(), indices_.end(), inside)) return;
    clippedIndices_.clear();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (inside(a) && inside(b) && inside(c)) {
            clippedIndices_.insert(clippedIndices_.end(), {a, b, c});
            continue;
        }
        // The corners are read from vertices_ before the insert below, which may move its storage.
        clipTriangle(vertices_[static_cast<size_t>(a)], vertices_[static_cast<size_t>(b)],
                     vertices_[static_cast<size_t>(c)], band, polygon_);
        // New corners go at the end, so indices already copied still point at the right vertices.
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), polygon_.begin(), polygon_.end());
        // What is left of a triangle is a polygon, cut into a fan: five corners give three
        // triangles, and fewer than three give none.
        for (int k = 1; k + 1 < static_cast<int>(polygon_.size()); ++k) {
            clippedIndices_.insert(clippedIndices_.end(), {base, base + k, base + k + 1});
        }
    }
    // Swapping keeps the room of both lists for later batches.
    indices_.swap(clippedIndices_);
}

void SdlRenderer::flush() {
    clipFarTriangles();
    // Clipping may remove all the triangles and leave their vertices, so those are cleared here
    // too. With nothing waiting, a flush costs no draw call.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (batchFill_.texture) {
        // Set right before drawing, because copyQuad() changes the same setting on the texture.
        SDL_SetTextureBlendMode(batchFill_.texture, batchMode_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchMode_);
    }
    ++drawCalls_;
    if (SDL_RenderGeometry(renderer_, batchFill_.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0 &&
        !failureLogged_) {
        // A failure that repeats with every batch is logged once per renderer object.
        failureLogged_ = true;
        log("engine: SDL cannot draw triangles (%s)", SDL_GetError());
    }
    // Both lists are emptied together, since the indices are positions in the vertices.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
