#include "engine/services/SyncedStoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string parentDirectory(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The first of "<base>1", "<base>2", ... that names nothing yet; empty when none of the first 99 does.
std::string freeName(const std::string& base) {
    struct stat info {};
    for (int n = 1; n < 100; ++n) {
        const std::string name = base + std::to_string(n);
        if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
    }
    return {};
}

}  // namespace

std::string errnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string moveAside(const std::string& path) {
    const std::string bad = path + ".bad";
    if (::rename(path.c_str(), bad.c_str()) == 0) return bad;
    const int error = errno;
    if (error == ENOENT || error == EACCES || error == EPERM || error == EROFS) return {};
    const std::string other = freeName(bad);
    if (!other.empty() && ::rename(path.c_str(), other.c_str()) == 0) return other;
    errno = error;
    return {};
}

StoreFile::Outcome SyncedStoreFile::write(const std::string& text) {
    Outcome outcome;
    const std::string tmp = path_ + ".tmp";
    auto fail = [this, &outcome](const char* step, int error) {
        outcome.error = std::string(step) + ": " + errnoText(error);
        outcome.notes.push_back("engine: settings store \"" + path_ + "\" not saved: " + outcome.error);
        return outcome;
    };
    auto setAsideInTheWay = [&outcome](const std::string& path) {
        const std::string aside = moveAside(path);
        if (!aside.empty())
            outcome.notes.push_back("engine: \"" + path + "\" stood in the way of the settings store; set aside as \"" +
                                    aside + "\"");
        return !aside.empty();
    };

    // A stale temporary file from an interrupted write is simply replaced, and anything else there
    // (a directory) set aside; O_EXCL then makes sure we write a file of our own, never through a
    // link left in its place.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && !setAsideInTheWay(tmp))
        return fail("removing the old temporary file", errno);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail("creating the temporary file", errno);
    const char* step = nullptr;
    if (!writeAll(fd, text)) {
        step = "writing the temporary file";
    } else if (::fsync(fd) != 0) {
        step = "syncing the temporary file";
    }
    int error = errno;
    if (::close(fd) != 0 && !step) {
        step = "closing the temporary file";
        error = errno;
    }
    // A directory at the store's own name takes no file over it: it goes aside, and the rename is tried again.
    if (!step && ::rename(tmp.c_str(), path_.c_str()) != 0 &&
        (!(errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) || !setAsideInTheWay(path_) ||
         ::rename(tmp.c_str(), path_.c_str()) != 0)) {
        step = "renaming the temporary file";
        error = errno;
    }
    if (step) {
        ::unlink(tmp.c_str());
        return fail(step, error);
    }

    // The rename is durable only once the directory entry is on disk.
    const int dir = ::open(parentDirectory(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    error = errno;
    if (dir >= 0) ::close(dir);
    if (!synced) {
        outcome.error = "syncing its directory: " + errnoText(error);
        outcome.notes.push_back("engine: settings store \"" + path_ + "\" written, but its directory could not be synced (" +
                                errnoText(error) + "); a power cut may still lose it");
    }
    return outcome;
}

}  // namespace engine
