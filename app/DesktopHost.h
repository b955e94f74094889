#pragma once

#include "host/Host.h"

#include <functional>
#include <optional>
#include <string>

namespace vantaloo {

class Captions;

// The host application of the game in a desktop window. Every call goes on to the host it wraps
// (the session's recording host), so that a window's trace reads as a headless run's; then it
// answers as a host app would, each answer a note in the caption strip: the share sheet saves
// the game's picture among the user's pictures and says where; the promotion button and the
// interstitial advert say what a phone shows; the back key on the title asks for a second press,
// and a second one soon after asks the window to close.
class DesktopHost : public host::Host {
public:
    using Clock = std::function<double()>;
    struct Places {
        std::string writable;  // where the game saves the picture it shares
        std::string pictures;  // where shared pictures go
    };
    // How long a note shows, and how soon a second back key must follow the first to quit.
    static constexpr double kNoteSeconds = 5;
    static constexpr double kQuitSeconds = 2;

    DesktopHost(host::Host& recorded, Captions& strip, Places places, Clock clock);

    bool callStatic(host::HostClass cls, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void setCallbacks(host::HostCallbacks* callbacks) override;

    // The player asked to quit: the window closes.
    bool quitAsked() const { return quitAsked_; }

private:
    void share(const std::string& file);
    void backOnTitle();

    host::Host& recorded_;
    Captions& strip_;
    Places places_;
    Clock clock_;
    bool moreShown_ = false;
    std::optional<double> lastBack_;
    bool quitAsked_ = false;
};

}  // namespace vantaloo
