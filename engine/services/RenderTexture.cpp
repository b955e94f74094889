/*
 * Records the drawing of node trees as commands and turns them into pixels only when an image is
 * saved. A pass runs from begin or beginWithClear to end, and each visit between them appends
 * sorted commands to one list. saveToFile fills a buffer with the clear colour, lets the
 * process-wide painter draw the list over it and hands the bytes to the PNG writer. Calls out of
 * order are logged and change nothing.
 */
#include "engine/services/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

// Shared by every RenderTexture and not owned: whoever installs a painter must keep it alive until
// it is replaced.
RenderTexturePainter* g_painter = nullptr;

// Clamps to 0-1 and rounds: 0.5 gives 127.5, stored as 128.
std::uint8_t colorByte(float v) {
    if (!(v >= 0.0f)) return 0;  // NaN too
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// A name that stays inside the directory it is saved to.
bool isPlainFileName(const std::string& name) {
    // Two dots in a row are refused anywhere, so "a..b.png" fails too.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char ch) { return ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20; });
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("engine: RenderTexture of %d x %d not created (sides from 1 to %d)", width, height, kMaxSide);
        return false;
    }
    if (!Node::init()) return false;
    width_ = width;
    height_ = height;
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

void RenderTexture::begin() {
    if (recording_) {
        log("engine: RenderTexture begin while already begun ignored");
        return;
    }
    recording_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (recording_) {
        log("engine: RenderTexture begin while already begun ignored");
        return;
    }
    // Dropping the record here, not in end, keeps a finished image available for any number of
    // saves until the next clear.
    recorded_.clear();
    clear_ = {colorByte(r), colorByte(g), colorByte(b), colorByte(a)};
    recording_ = true;
}

void RenderTexture::end() {
    if (!recording_) {
        log("engine: RenderTexture end without begin ignored");
        return;
    }
    recording_ = false;
}

void RenderTexture::visit(const Node* tree) {
    if (!tree) {
        log("engine: RenderTexture visit of no node ignored");
        return;
    }
    if (!recording_) {
        log("engine: RenderTexture visit outside begin/end ignored");
        return;
    }
    // Each pass is painted over the earlier ones; within a pass, global z-order decides.
    DrawList pass;
    tree->visit(pass, AffineTransform::identity());
    pass.sortByGlobalZ();
    // Commands go behind those of earlier visits and the whole record isn't sorted again. A
    // command with global z -1 from a second visit therefore still comes after one with 5 from the
    // first.
    for (const DrawCommand& command : pass.commands()) {
        recorded_.setGlobalZ(command.globalZ);
        recorded_.add(command);
    }
}

bool RenderTexture::saveToFile(const std::string& fileName, const std::string& directory, bool rgbOnly) {
    if (!isPlainFileName(fileName)) {
        log("engine: RenderTexture not saved: \"%s\" is not a plain file name", fileName.c_str());
        return false;
    }
    if (directory.empty()) {
        log("engine: RenderTexture \"%s\" not saved: no directory", fileName.c_str());
        return false;
    }

    // At the largest size, 8192 x 8192, the RGBA buffer takes 268435456 bytes.
    const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    std::vector<std::uint8_t> rgba(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        rgba[i * 4 + 0] = clear_.r;
        rgba[i * 4 + 1] = clear_.g;
        rgba[i * 4 + 2] = clear_.b;
        rgba[i * 4 + 3] = clear_.a;
    }
    if (g_painter) {
        g_painter->paint(recorded_, width_, height_, clear_, rgba);
        // The loop below and the PNG writer index by width and height, so a buffer of another size
        // would be read out of bounds or hold the wrong picture.
        if (rgba.size() != pixels * 4) {
            log("engine: RenderTexture \"%s\" not saved: the painter returned %zu bytes for %d x %d", fileName.c_str(),
                rgba.size(), width_, height_);
            return false;
        }
    }
    if (rgbOnly) {
        // Packs in place, which works only in ascending order: the write position never passes the
        // read position. Pixel 2 moves bytes 8-10 to 6-8, and byte 8 is read before it is
        // overwritten.
        for (size_t i = 0; i < pixels; ++i) {
            rgba[i * 3 + 0] = rgba[i * 4 + 0];
            rgba[i * 3 + 1] = rgba[i * 4 + 1];
            rgba[i * 3 + 2] = rgba[i * 4 + 2];
        }
        rgba.resize(pixels * 3);
    }

    const std::string target = (std::filesystem::path(directory) / fileName).string();
    std::string error;
    if (!writePngFile(target, width_, height_, rgbOnly ? 3 : 4, rgba.data(), error)) {
        log("engine: RenderTexture \"%s\" not saved: %s", target.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Handing back the earlier painter lets a caller install one for a while and then restore it.
RenderTexturePainter* RenderTexture::setPainter(RenderTexturePainter* painter) {
    return std::exchange(g_painter, painter);
}

RenderTexturePainter* RenderTexture::getPainter() {
    return g_painter;
}

}  // namespace engine
