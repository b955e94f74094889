/*
 * Looks a description up by its file's stamp and parses only on a miss; the key problems kept from
 * that parse are logged again under the name of each load.
 */
#include "engine/services/ParticleDescriptionCache.h"

#include <utility>

namespace engine {

std::optional<ParticleDescription> ParticleDescriptionCache::load(const std::string& path, const std::string& name) {
    std::optional<FileStamp> stamp = FileStamp::of(path);
    // Without a stamp there is no key to keep the result under, so the file is read afresh.
    if (!stamp) return loadParticleDescription(path, name);
    auto it = read_.find(*stamp);
    if (it == read_.end()) {
        std::optional<ReadParticleDescription> read = readParticleDescription(path, name);
        if (!read) return std::nullopt;
        it = read_.emplace(std::move(*stamp), std::move(*read)).first;
    }
    it->second.logProblems(name);
    return it->second.description;
}

}  // namespace engine
