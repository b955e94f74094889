// Helpers of the renderer's tests: colours compared and named, pictures made on the spot,
// drawing a list offscreen, reading PNGs back and comparing two pictures within a tolerance.
#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rendertest {

// RGBA pixels, rows top first; (x, y) counts from the top-left.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    engine::Color4B at(int x, int y) const;
    // The average colour of the w x h block whose top-left pixel is (x, y).
    engine::Color4B average(int x, int y, int w, int h) const;
};

// Whether no channel of `actual` is off by more than `slack`.
bool near(engine::Color4B actual, engine::Color4B expected, int slack);
// "(r, g, b, a)": compared as text, a wrong pixel shows its colour in the failure.
std::string describe(engine::Color4B c);

// How far two pictures may differ: a pixel differs when one of its channels is off by more
// than `channel`; the pictures match while no more than `share` of the pixels differ.
struct Tolerance {
    int channel = 0;
    double share = 0;
};

struct Comparison {
    bool sameSize = false;
    long differing = 0;  // pixels
    double share = 0;    // of all the pixels
    int largest = 0;     // the largest difference of a channel
    bool within(const Tolerance& t) const { return sameSize && share <= t.share; }
};

Comparison compare(const Picture& actual, const Picture& expected, const Tolerance& tolerance);
// Pixels of either picture that match no pixel at or next to the same place in the other
// within `channel`: the two agree but for texels that slipped by one pixel.
long unmatchedAllowingSlip(const Picture& a, const Picture& b, int channel);

// A directory of its own under the test's temporary directory, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a w x h RGBA picture whose pixels `paint` gives (x, y from the top-left).
void writePicture(const std::filesystem::path& file, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& paint);
// A picture of one colour.
void writeSolid(const std::filesystem::path& file, int width, int height, engine::Color4B color);
bool readPicture(const std::filesystem::path& file, Picture& out);
void savePicture(const std::filesystem::path& file, const Picture& picture);

// Draws the list offscreen on a width x height canvas with the design area stretched over it.
struct RenderOptions {
    bool copiesAxisAligned = true;
};
Picture render(const engine::DrawList& list, const engine::Size& design, int width, int height,
               const std::vector<std::string>& searchPaths, const RenderOptions& options = {});

// The fonts every test may use (Debian's fonts-dejavu-core).
inline const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

}  // namespace rendertest
