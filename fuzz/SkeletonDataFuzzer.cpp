// The skeleton data reader: any JSON text over a small atlas is skeleton data or nothing.
#include "FuzzSupport.h"

#include "engine/services/SkeletonAtlas.h"
#include "engine/services/SkeletonData.h"

namespace {

// One page of two regions, the names the pack's skeletons use most.
constexpr const char* kAtlas =
    "Fuzz.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "Body\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
    "Head\n  rotate: true\n  xy: 32, 0\n  size: 32, 16\n  orig: 16, 32\n  offset: 0, 0\n  index: -1\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SkeletonAtlas atlas = [] {
        std::string error;
        return *engine::SkeletonAtlas::parse(kAtlas, error);
    }();
    const fuzz::Lines quiet;
    const auto skeleton = engine::SkeletonData::parse("Fuzz.json", fuzz::text(data, size), atlas, 1.0f);
    fuzz::require(skeleton || !quiet.lines.empty(), "skeleton data refused without a log line");
    return 0;
}
