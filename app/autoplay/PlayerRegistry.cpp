#include "app/autoplay/PlayerRegistry.h"

#include <map>

namespace vantaloo {

namespace {

// A function's own static, so that it exists before the first registration.
std::map<int, PlayerFactory>& factories() {
    static std::map<int, PlayerFactory> registered;
    return registered;
}

}  // namespace

bool registerPlayer(int activity, PlayerFactory make) {
    return factories().emplace(activity, make).second;
}

std::unique_ptr<ActivityPlayer> makePlayer(int activity) {
    const auto found = factories().find(activity);
    return found == factories().end() ? nullptr : found->second();
}

}  // namespace vantaloo
