// The particle description reader: any text is a description within its bounds, or nothing.
#include "FuzzSupport.h"

#include "engine/services/ParticleDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Lines quiet;
    const auto description = engine::parseParticleDescription(fuzz::text(data, size), "fuzz.plist");
    if (description) {
        fuzz::require(description->maxParticles >= 0 &&
                          description->maxParticles <= engine::ParticleDescription::MAX_PARTICLES_LIMIT,
                      "a particle count outside its bounds");
    }
    return 0;
}
