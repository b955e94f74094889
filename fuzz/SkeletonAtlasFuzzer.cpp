// The skeleton atlas reader: any text is an atlas or an error naming what is wrong.
#include "FuzzSupport.h"

#include "engine/services/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto atlas = engine::SkeletonAtlas::parse(fuzz::text(data, size), error);
    fuzz::require(atlas.has_value() == error.empty(), "an atlas refused without a reason, or a reason for one taken");
    return 0;
}
