/*
 * Picks the user's directories from an XDG variable or the home. The overloads with parameters
 * decide from their arguments alone; those without read the environment and pass it on. Nothing is
 * created on disk.
 */
#include "app/UserDataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vantaloo {

namespace fs = std::filesystem;

namespace {

// `xdg` when it is an absolute path, else `fallback` under the home; empty without either.
std::string xdgOrHome(const char* xdg, const char* home, const fs::path& fallback) {
    // The null test must come first, as a path cannot be built from null. An empty or relative
    // value falls through to the home.
    if (xdg && fs::path(xdg).is_absolute()) return xdg;
    if (home && *home) return (fs::path(home) / fallback).string();
    return {};
}

const char* home() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : nullptr;
}

}  // namespace

std::string userDataDirectory(const char* xdgDataHome, const char* home) {
    const std::string data = xdgOrHome(xdgDataHome, home, fs::path(".local") / "share");
    // An empty result stays empty; appending the name would give a path relative to the working
    // directory.
    return data.empty() ? data : (fs::path(data) / "vantaloo").string();
}

std::string userDataDirectory() {
    return userDataDirectory(std::getenv("XDG_DATA_HOME"), home());
}

std::string userPicturesDirectory(const char* xdgPicturesDir, const char* home) {
    return xdgOrHome(xdgPicturesDir, home, "Pictures");
}

std::string userPicturesDirectory() {
    return userPicturesDirectory(std::getenv("XDG_PICTURES_DIR"), home());
}

}  // namespace vantaloo
