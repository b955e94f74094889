#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One picture of an atlas and how it is sampled.
struct AtlasPage {
    std::string name;  // the picture's file name
    Size size;         // in pixels; (0, 0) when the atlas does not say
    std::string format;
    std::string minFilter;
    std::string magFilter;
    std::string repeat = "none";
};

// A named rectangle of a page. A packer may trim the transparent border of a picture and
// store it turned: `original` and `offset` give the untrimmed picture back.
struct AtlasRegion {
    std::string name;
    size_t page = 0;  // into SkeletonAtlas::getPages()
    // In the page, pixels, as stored: the size is the upright one, so a region turned 90 or 270
    // degrees covers it with width and height swapped.
    Rect bounds;
    Size original;    // the picture before trimming
    Vec2 offset;      // of the trimmed part within the original, from its bottom-left
    int degrees = 0;  // how far the packer turned it: 0, 90, 180 or 270
    int index = -1;   // frame number of a picture sequence, -1 for a single picture
};

// The text atlas that goes with a skeleton: blocks of a page file name and its settings,
// each followed by its regions, a region's settings indented under its name:
//
//   Girl.png
//   size: 1024,512
//   format: RGBA8888
//   filter: Linear,Linear
//   repeat: none
//   head
//     rotate: false
//     xy: 2, 2
//     size: 100, 120
//     orig: 100, 120
//     offset: 0, 0
//     index: -1
//
// A blank line starts the next page. The newer writers put `bounds: x,y,w,h` and
// `offsets: x,y,origW,origH` in place of xy/size/orig/offset and a rotation in degrees;
// both forms are read. Settings this runtime has no use for are skipped.
class SkeletonAtlas {
public:
    // The atlas, or nothing with `error` saying what is wrong and on which line.
    static std::optional<SkeletonAtlas> parse(const std::string& text, std::string& error);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    // The first region of that name, or nullptr.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace engine
