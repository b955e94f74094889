/*
 * Fills a FileStamp with the path as given and the fields of a single stat() call.
 */
#include "engine/core/FileStamp.h"

#include <sys/stat.h>

namespace engine {

std::optional<FileStamp> FileStamp::of(const std::string& path) {
    struct stat info {};
    // stat() follows symbolic links, so a link gives the stamp of its target.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{path,
                     static_cast<std::uint64_t>(info.st_dev),
                     static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace engine
