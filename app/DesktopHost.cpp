/*
 * Reacts to the game's host calls after the wrapped host has taken them, telling them apart by
 * method name alone. Most answers are just a note in the strip; sharing also copies a file, and
 * the back key keeps the time of the last press to decide whether the next one quits.
 */
#include "app/DesktopHost.h"

#include "app/Captions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vantaloo {

namespace fs = std::filesystem;

namespace {

// Shared pictures are numbered from 1; one already there is never written over.
constexpr int kMostSharedPictures = 999;

}  // namespace

DesktopHost::DesktopHost(host::Host& recorded, Captions& strip, Places places, Clock clock)
    : recorded_(recorded), strip_(strip), places_(std::move(places)), clock_(std::move(clock)) {}

void DesktopHost::setCallbacks(host::HostCallbacks* callbacks) {
    recorded_.setCallbacks(callbacks);
}

bool DesktopHost::callStatic(host::HostClass cls, const std::string& method, const std::string& signature,
                             const std::optional<std::string>& argument) {
    // A call the wrapped host refuses gets no reaction here.
    if (!recorded_.callStatic(cls, method, signature, argument)) return false;
    if (method == "SaveImageAndroidJNI") {
        // A missing argument becomes an empty name, which share() turns down with a note.
        share(argument.value_or(""));
    } else if (method == "showMore") {
        // Repeated calls give one note until hideMore clears the flag.
        if (!moreShown_) strip_.note("Here a phone shows its \"More games\" button", kNoteSeconds);
        moreShown_ = true;
    } else if (method == "hideMore") {
        moreShown_ = false;
    } else if (method == "showInterstitialAd") {
        strip_.note("Here a phone shows a full-screen advert", kNoteSeconds);
    } else if (method == "getInstance") {
        backOnTitle();
    }
    return true;
}

// The game names a picture it saved in its writable directory; only a plain file name is taken,
// so that the call cannot reach a file elsewhere.
void DesktopHost::share(const std::string& file) {
    const fs::path name = fs::path(file).filename();
    // "a/b.png" differs from its last part "b.png" and is refused; "." and ".." equal their own
    // last part, so they need tests of their own.
    if (name.empty() || name != fs::path(file) || name == "." || name == "..") {
        strip_.note("Share: \"" + file + "\" is not a picture's name; nothing saved", kNoteSeconds);
        return;
    }
    std::error_code ec;
    fs::create_directories(places_.pictures, ec);
    // An error from making the directory skips the loop, and one from a copy ends it. Leaving it
    // with `ec` clear therefore means every number was taken, which the last note reports as full.
    for (int n = 1; !ec && n <= kMostSharedPictures; ++n) {
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "vantaloo-%03d.png", n);
        const fs::path target = fs::path(places_.pictures) / numbered;
        if (fs::exists(target, ec)) continue;
        if (fs::copy_file(fs::path(places_.writable) / name, target, ec)) {
            strip_.note("Share: the picture is saved as " + target.string(), kNoteSeconds);
            return;
        }
    }
    strip_.note("Share: the picture could not be saved in " + places_.pictures +
                    (ec ? " (" + ec.message() + ")" : " (it is full)"),
                kNoteSeconds);
}

// After a press at 10 s, one at 11.5 s quits, while one at 12.5 s counts as a new first press and
// asks again.
void DesktopHost::backOnTitle() {
    const double now = clock_();
    if (lastBack_ && now - *lastBack_ <= kQuitSeconds) {
        quitAsked_ = true;
        return;
    }
    lastBack_ = now;
    strip_.note("press back again to quit", kQuitSeconds);
}

}  // namespace vantaloo
