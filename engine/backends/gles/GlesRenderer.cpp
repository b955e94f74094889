/*
 * Turns a draw list into textured triangles, with every corner transformed on the CPU and gathered
 * in shared vertex and index vectors until flush hands them to GL. A frame runs through
 * clearTarget, drawInViewport and endFrame; in between, draw picks a method for each command,
 * which gets its texture from a cache and adds its corners through quad or addVertex. The
 * viewport's size feeds the shader's uniform, the design transform and quad's off-target test
 * alike, so the sizes must be set before drawing starts. A context must be current for all of it
 * except the size setters and contextLost's own resets.
 */
#include "engine/backends/gles/GlesRenderer.h"

#include "engine/backends/CommandGeometry.h"
#include "engine/backends/ProgressShape.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gles {

namespace {

// Label textures are drawn at the target's scale, in quarter steps (as the SDL renderer's).
constexpr float kLabelScaleStep = 0.25f;
// Indices are 16 bits: a batch is sent before it outgrows them.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<GLushort>::max() - 8;

// link binds the shader's attributes to these slots, so prepare and flush can use them without
// asking the program.
enum Attribute : GLuint { kPosition = 0, kTexel = 1, kColor = 2 };

// Positions in target pixels (origin top-left, y down) to clip space.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 color;
uniform vec2 target;
varying vec2 vTexel;
varying vec4 vColor;
void main() {
    vTexel = texel;
    vColor = color;
    gl_Position = vec4(position.x * 2.0 / target.x - 1.0, 1.0 - position.y * 2.0 / target.y, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, so a white texture gives a plain coloured shape. The
// precision line is required: OpenGL ES 2.0 fragment shaders have no default precision for floats.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vTexel;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vTexel) * vColor;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Zeroed, so that the log gets an empty string if GL writes no message.
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("engine: an OpenGL ES shader does not compile: %s", message);
    glDeleteShader(shader);
    return 0;
}

GLuint link() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots take effect at the next link, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kTexel, "texel");
    glBindAttribLocation(program, kColor, "color");
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and keeps it while the program holds it, so
    // both can go whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    log("engine: the OpenGL ES program does not link");
    glDeleteProgram(program);
    return 0;
}

GLint filterOf(GlesRenderer::Sampling sampling) {
    return sampling == GlesRenderer::Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
}

}  // namespace

GlesRenderer::GlesRenderer(const AssetPaths& paths, Sampling sampling)
    : pictures_(paths, filterOf(sampling)), labels_(filterOf(sampling)) {}

GlesRenderer::~GlesRenderer() {
    if (program_) glDeleteProgram(program_);
}

// Sizes are raised to at least 1, because the viewport's are divided by in the shader. The
// viewport is reset as well, so setViewport has to come after this call.
void GlesRenderer::setTargetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    viewport_ = {0, 0, width_, height_};
}

void GlesRenderer::setViewport(int x, int y, int width, int height) {
    viewport_ = {x, y, std::max(1, width), std::max(1, height)};
}

// The GL names are dropped without being deleted: they belonged to the lost context, and in a new
// one the same number may name another object. With program_ at 0, the next prepare links again
// and looks the uniforms up afresh.
void GlesRenderer::contextLost() {
    program_ = 0;
    pictures_.contextLost();
    labels_.contextLost();
    batchTexture_ = 0;
}

// Links the program on first use and sets the GL state drawing relies on each time, whatever other
// GL code left behind. A failed link leaves program_ at 0, so the next draw tries again.
bool GlesRenderer::prepare() {
    if (!program_) {
        program_ = link();
        if (!program_) return false;
        targetUniform_ = glGetUniformLocation(program_, "target");
        samplerUniform_ = glGetUniformLocation(program_, "picture");
    }
    glUseProgram(program_);
    glUniform1i(samplerUniform_, 0);
    // Vertices are in pixels of the viewport, not of the target, so the uniform named target gets
    // the viewport's size.
    glUniform2f(targetUniform_, static_cast<float>(viewport_.width), static_cast<float>(viewport_.height));
    glActiveTexture(GL_TEXTURE0);
    // GL counts the viewport's rows from the bottom.
    glViewport(viewport_.x, height_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
    // The order of the list alone decides what covers what, so depth plays no part. Culling must
    // be off because mirrored transforms reverse a triangle's winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexel);
    glEnableVertexAttribArray(kColor);
    return true;
}

void GlesRenderer::render(const DrawList& list, const Size& designSize) {
    pictures_.lookAhead();
    clearTarget({0, 0, 0, 255});
    drawInViewport(list, designSize);
    // The release follows the drawing, because it keeps what this list used, and comes before
    // endFrame closes the caches' frame.
    sceneRelease_.afterDrawing(list, pictures_, labels_);
    endFrame();
}

void GlesRenderer::renderOver(const DrawList& list, const Size& designSize, Color4B clear) {
    clearTarget(clear);
    drawInViewport(list, designSize);
    endFrame();
}

// glClear ignores the viewport, so the parts of the target beside it are cleared too. The draw
// call count starts again here, which is why later drawInViewport calls add to it.
void GlesRenderer::clearTarget(Color4B clear) {
    drawCalls_ = 0;
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::endFrame() {
    pictures_.endFrame();
    labels_.endFrame();
}

void GlesRenderer::drawInViewport(const DrawList& list, const Size& designSize) {
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(designSize.width > 0) || !(designSize.height > 0) || !prepare()) return;
    // Design points (origin bottom-left, y up) to viewport pixels (origin top-left, y down).
    const float sx = static_cast<float>(viewport_.width) / designSize.width;
    const float sy = static_cast<float>(viewport_.height) / designSize.height;
    // With a 640 by 360 design in a 1280 by 720 viewport both scales are 2: the point (0, 0) lands
    // on pixel (0, 720) and (0, 360) on (0, 0).
    const AffineTransform toScreen{sx, 0, 0, -sy, 0, static_cast<float>(viewport_.height)};
    // The larger scale decides, so labels are not too coarse along either axis. A scale of 1.3 is
    // 5.2 steps, rounded to 5, which gives 1.25; rounding lets small changes of size ask for the
    // same label texture.
    pixelsPerPoint_ = std::max(kLabelScaleStep, std::round(std::max(sx, sy) / kLabelScaleStep) * kLabelScaleStep);
    for (const DrawCommand& command : list.commands()) draw(command, toScreen);
    // The last batch has nothing after it to push it out, so it is sent here.
    flush();
}

std::vector<std::uint8_t> GlesRenderer::readPixels() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    // Rows must be packed without padding to match the buffer: under an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        // GL returns the bottom row first, so the rows are reversed: at a height of 3, row 0 of
        // the result comes from row 2.
        std::copy_n(bottomUp.begin() + static_cast<long>(row) * (height_ - 1 - y), row,
                    topDown.begin() + static_cast<long>(row) * y);
    }
    return topDown;
}

void GlesRenderer::draw(const DrawCommand& c, const AffineTransform& toScreen) {
    // The node's world transform applies first, then the one to pixels, so the methods below work
    // in the node's own points.
    const AffineTransform m = toScreen * c.world;
    switch (c.kind) {
        case DrawCommand::Kind::Picture:
            drawPicture(c, m);
            break;
        case DrawCommand::Kind::Rect:
            // A plain rectangle uses the white picture, so it needs no shader of its own and can
            // share a batch with other white quads.
            quad(pictures_.white().texture, m, {0, 0, c.size.width, c.size.height},
                 quadTexels({0, 0, 1, 1}, false, false), colorOf(c), Blend::Alpha);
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

void GlesRenderer::drawPicture(const DrawCommand& c, const AffineTransform& m) {
    const GlesPictureCache::Picture& picture = pictures_.get(c.picture);
    if (!picture.texture) return;
    quad(picture.texture, m, {0, 0, c.size.width, c.size.height}, quadTexels({0, 0, 1, 1}, c.flipX, c.flipY),
         colorOf(c), Blend::Alpha);
}

void GlesRenderer::drawLabel(const DrawCommand& c, const AffineTransform& m) {
    if (!c.label) return;
    // The opacity is not part of the request, so a fading label needs no new texture.
    const GlesLabelCache::Entry& entry = labels_.get(*c.label, c.color, pixelsPerPoint_);
    if (!entry.texture) return;
    // The text colour and the node's tint are in the texture; the opacity applies over both.
    const Color4B color{255, 255, 255, c.opacity};
    // Upright, the label starts on a whole pixel, as the SDL renderer's copy puts it: its texels
    // then fall on pixels instead of being sampled across two.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
        // The screen's y runs down, so the area's largest y is its top edge. A corner at (10.6,
        // 20.3) moves to (10, 20); only the position is rounded, not the size.
        const Vec2 topLeft = m.apply({entry.area.getMinX(), entry.area.getMaxY()});
        const Rect onScreen{std::floor(topLeft.x), std::floor(topLeft.y), entry.area.size.width * m.a,
                            entry.area.size.height * -m.d};
        // This rectangle is already in pixels with y down, unlike the node areas passed elsewhere,
        // so the texels are flipped to keep the text upright.
        quad(entry.texture, AffineTransform::identity(), onScreen, quadTexels({0, 0, 1, 1}, false, true), color,
             Blend::Alpha);
        return;
    }
    quad(entry.texture, m, entry.area, quadTexels({0, 0, 1, 1}, false, false), color, Blend::Alpha);
}

void GlesRenderer::drawProgress(const DrawCommand& c, const AffineTransform& m) {
    if (!c.progress) return;
    const GlesPictureCache::Picture& picture = pictures_.get(c.picture);
    if (!picture.texture) return;
    const ProgressDrawing& d = *c.progress;
    const float w = c.size.width, h = c.size.height;
    if (!d.radial) {
        // The shown part is in fractions of the picture and picks both the area and the texels, so
        // the bar uncovers the picture instead of squeezing it: a width of 0.5 on a 200 point bar
        // draws 100 points with half the picture.
        const Rect shown = progressBarArea(d);
        if (shown.size.width <= 0 || shown.size.height <= 0) return;
        const Rect area{shown.origin.x * w, shown.origin.y * h, shown.size.width * w, shown.size.height * h};
        quad(picture.texture, m, area, quadTexels(shown, c.flipX, c.flipY), colorOf(c), Blend::Alpha);
        return;
    }
    const std::vector<Vec2> fan = progressRadialFan(d, c.size);
    if (fan.size() < 3) return;
    // batch may flush and empty the vertices, so base can only be taken after it. The same order
    // holds wherever indices are added.
    batch(picture.texture, Blend::Alpha);
    const Color4B color = colorOf(c);
    const auto base = static_cast<GLushort>(vertices_.size());
    for (const Vec2& p : fan) {
        // The fan's y runs up and the texture's runs down, so an unflipped (0.25, 0.75) reads the
        // texel at (0.25, 0.25).
        const Vec2 uv{c.flipX ? 1 - p.x : p.x, c.flipY ? p.y : 1 - p.y};
        addVertex(m, {p.x * w, p.y * h}, uv, color);
    }
    // Every triangle starts at the fan's first point: five points give (0, 1, 2), (0, 2, 3) and
    // (0, 3, 4), counted from base.
    for (GLushort i = 1; i + 1 < static_cast<GLushort>(fan.size()); ++i) {
        indices_.insert(indices_.end(), {base, static_cast<GLushort>(base + i), static_cast<GLushort>(base + i + 1)});
    }
}

void GlesRenderer::drawParticles(const DrawCommand& c, const AffineTransform& m) {
    if (!c.particles || c.particles->particles.empty()) return;
    const GlesPictureCache::Picture* picture = &pictures_.dot();
    if (!c.picture.empty()) {
        const GlesPictureCache::Picture& named = pictures_.get(c.picture);
        // A named picture that is only a placeholder is passed over, and the particles keep the
        // dot.
        if (!named.placeholder) picture = &named;
    }
    if (!picture->texture) return;
    const Blend blend = c.particles->additive ? Blend::Add : Blend::Alpha;
    for (const ParticleDrawing::Particle& p : c.particles->particles) {
        if (!(p.size > 0)) continue;
        // The unit square is centred on the origin, so the particle's transform turns and scales
        // it about its middle.
        quad(picture->texture, particleTransform(m, p), {-0.5f, -0.5f, 1, 1}, kParticleTexels, tinted(p.color, c),
             blend);
    }
}

void GlesRenderer::drawSkeleton(const DrawCommand& c, const AffineTransform& m) {
    if (!c.skeleton) return;
    // A skeleton without regions is shown as placeholder boxes with its name over them; without
    // boxes the name is left out too.
    if (c.skeleton->regions.empty()) {
        const SkeletonPlaceholder placeholder = skeletonPlaceholder(c);
        for (const SkeletonPlaceholder::Part& part : placeholder.parts) {
            quad(pictures_.white().texture, m, part.area, quadTexels({0, 0, 1, 1}, false, false), part.color,
                 Blend::Alpha);
        }
        if (placeholder.parts.empty()) return;
        const GlesLabelCache::Entry& entry = labels_.get(placeholder.name, c.color, pixelsPerPoint_);
        if (entry.texture) {
            quad(entry.texture, m, entry.area, quadTexels({0, 0, 1, 1}, false, false), {255, 255, 255, c.opacity},
                 Blend::Alpha);
        }
        return;
    }
    for (const SkeletonDrawing::Region& region : c.skeleton->regions) {
        const GlesPictureCache::Picture& picture = pictures_.get(region.picture);
        if (!picture.texture) continue;
        batch(picture.texture, Blend::Alpha);
        const std::array<Vec2, 4> texels = regionTexels(region, picture.width, picture.height, picture.placeholder);
        const Color4B color = tinted(region.color, c);
        const auto base = static_cast<GLushort>(vertices_.size());
        // The four corners are given one by one and need not form a rectangle, so they bypass quad
        // and its off-target test.
        for (std::size_t k = 0; k < 4; ++k) addVertex(m, region.corners[k], texels[k], color);
        for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<GLushort>(base + k));
    }
}

void GlesRenderer::quad(GLuint texture, const AffineTransform& m, const Rect& area, const std::array<Vec2, 4>& texels,
                        Color4B color, Blend blend) {
    const float x0 = area.getMinX(), x1 = area.getMaxX(), y0 = area.getMinY(), y1 = area.getMaxY();
    // Corners run around the area from its minimum x and y; the texels must come in the same
    // order.
    const std::array<Vec2, 4> corners{m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    // A quad wholly off the target costs no draw call (a panel waiting beside the window).
    const auto off = [&](auto outside) { return std::all_of(corners.begin(), corners.end(), outside); };
    const float w = static_cast<float>(viewport_.width), h = static_cast<float>(viewport_.height);
    // All four corners must lie beyond the same edge: in a 1280 pixel viewport, a quad from x 1280
    // to 1400 is dropped. A turned quad just past a corner may still pass, and GL clips it.
    // Testing before batch keeps a hidden quad from splitting a run.
    if (off([](const Vec2& p) { return p.x <= 0; }) || off([w](const Vec2& p) { return p.x >= w; }) ||
        off([](const Vec2& p) { return p.y <= 0; }) || off([h](const Vec2& p) { return p.y >= h; }))
        return;
    batch(texture, blend);
    const auto base = static_cast<GLushort>(vertices_.size());
    for (std::size_t k = 0; k < 4; ++k) {
        vertices_.push_back({corners[k].x, corners[k].y, texels[k].x, texels[k].y, color.r, color.g, color.b, color.a});
    }
    for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<GLushort>(base + k));
}

void GlesRenderer::addVertex(const AffineTransform& m, const Vec2& p, const Vec2& uv, Color4B color) {
    const Vec2 q = m.apply(p);
    vertices_.push_back({q.x, q.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
}

void GlesRenderer::batch(GLuint texture, Blend blend) {
    // The limit is checked before adding: at most 65526 vertices are present when a quad joins, so
    // its last index is 65529 and still fits 16 bits.
    if (texture == batchTexture_ && blend == batchBlend_ && vertices_.size() < kMaxBatchVertices) return;
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void GlesRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // Straight alpha over the target, as SDL blends: the colour by the source's alpha, the
    // target's alpha towards opaque; additive light adds its colour and leaves the alpha.
    if (batchBlend_ == Blend::Alpha) {
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1 gives 0.5 + 0.5 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    // The attributes point straight into the vector's memory, which GL reads during
    // glDrawElements, so the vertices must stay unchanged until that call returns. This needs no
    // buffer bound to GL_ARRAY_BUFFER.
    const auto* first = reinterpret_cast<const std::uint8_t*>(vertices_.data());
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), first + offsetof(Vertex, x));
    glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), first + offsetof(Vertex, u));
    // GL_TRUE scales the colour bytes to the range 0 to 1, so 255 leaves a texel unchanged.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), first + offsetof(Vertex, r));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    ++drawCalls_;
    // Errors are asked for until the first one is logged, so a lasting failure does not fill the
    // log. The error may stem from an earlier GL call, since GL keeps it until asked.
    if (!failureLogged_) {
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            failureLogged_ = true;
            log("engine: OpenGL ES cannot draw (error 0x%x)", static_cast<unsigned>(error));
        }
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::gles
