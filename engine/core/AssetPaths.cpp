#include "engine/core/AssetPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

namespace {
std::string systemError(int code) {
    return std::system_category().message(code);
}
}  // namespace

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
