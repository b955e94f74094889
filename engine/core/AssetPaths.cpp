#include "engine/core/AssetPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

// Whether a name climbs out of the directory it is relative to: one of its parts is "..".
bool climbsOut(std::string_view name) {
    for (size_t at = 0; at <= name.size();) {
        const size_t end = std::min(name.find('/', at), name.size());
        if (name.substr(at, end - at) == "..") return true;
        at = end + 1;
    }
    return false;
}

std::string systemError(int code) {
    return std::system_category().message(code);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Plain string work and one stat a directory: every picture, sound and description of a scene
// is looked up here as the scene is made.
std::optional<std::string> AssetPaths::resolve(const std::string& name) const {
    if (name.empty() || name.front() == '/' || climbsOut(name)) return std::nullopt;
    std::string full;
    for (const auto& dir : dirs_) {
        full = dir;
        if (!full.empty() && full.back() != '/') full += '/';
        full += name;
        if (isRegularFile(full)) return full;
    }
    return std::nullopt;
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    // Not blocking, so that opening a pipe with no writer returns at once and is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = systemError(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    // The size the file claims is not trusted (it may grow while it is read, and /proc files
    // claim 0): reading stops one byte past the cap.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes + 1 - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = systemError(errno);
            break;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    if (!error.empty()) text.clear();
    return error.empty();
}

}  // namespace engine
