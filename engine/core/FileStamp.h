#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What tells one version of a file from another without reading it: the path, the device and
// inode, the size and the last modification. A file written again, replaced or touched gets
// another stamp, so what was learnt by reading it is learnt again. The modification time only
// tells versions apart: nothing the game does depends on it.
struct FileStamp {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    auto operator<=>(const FileStamp&) const = default;

    // Nothing when the file cannot be looked at.
    static std::optional<FileStamp> of(const std::string& path);
};

}  // namespace engine
