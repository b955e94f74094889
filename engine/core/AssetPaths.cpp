#include "engine/core/AssetPaths.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::optional<std::string> AssetPaths::resolve(const std::string& name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const auto& dir : dirs_) {
        const std::filesystem::path full = std::filesystem::path(dir) / rel;
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

}  // namespace engine
