#pragma once

#include "engine/core/FileStamp.h"
#include "engine/services/ParticleDescription.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Particle descriptions read from their files, each version of a file (its `FileStamp`) read and
// parsed once: a scene makes the same emitters again and again. Every load logs what reading the
// file logs (a key whose value is not taken, under the name it is loaded by), and a file that
// cannot be read or parsed is not kept, so it is tried, and logged, at every load.
class ParticleDescriptionCache {
public:
    // The description in the file at `path`; nothing (and one log line) when it cannot be read or
    // parsed. `name` is the file's name, for the log.
    std::optional<ParticleDescription> load(const std::string& path, const std::string& name);

private:
    std::map<FileStamp, ReadParticleDescription> read_;
};

}  // namespace engine
