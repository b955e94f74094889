/*
 * Works out the path of the per-user data directory from environment values; nothing is created on
 * disk here.
 */
#include "app/UserDataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vantaloo {

namespace fs = std::filesystem;

std::string userDataDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return (fs::path(xdgDataHome) / "vantaloo").string();
    if (home && *home) return (fs::path(home) / ".local" / "share" / "vantaloo").string();
    return {};
}

std::string userDataDirectory() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. Without a password entry `home` stays null, and only an
    // absolute XDG_DATA_HOME can still give a path.
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return userDataDirectory(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace vantaloo
