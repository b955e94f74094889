#pragma once

#include <string>

namespace vantaloo {

// Where a desktop game keeps what it stores between runs: `$XDG_DATA_HOME/vantaloo`, or
// `$HOME/.local/share/vantaloo` when XDG_DATA_HOME is unset, empty or not an absolute path (as
// the XDG base directory rules have it). Empty when there is no home to put it in.
std::string userDataDirectory(const char* xdgDataHome, const char* home);
// The same from this process's environment (and the password database when HOME is unset).
std::string userDataDirectory();

// Where the user's pictures go: `$XDG_PICTURES_DIR` when it is an absolute path, else
// `$HOME/Pictures`; empty when there is no home either.
std::string userPicturesDirectory(const char* xdgPicturesDir, const char* home);
// The same from this process's environment (and the password database when HOME is unset).
std::string userPicturesDirectory();

}  // namespace vantaloo
