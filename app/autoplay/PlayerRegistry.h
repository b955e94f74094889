#pragma once

#include "app/autoplay/ActivityPlayer.h"

#include <memory>

namespace vantaloo {

// The autoplayer's registry: for each activity number, how to make the player of that activity.
// Each player registers itself from its own file as the program starts.
using PlayerFactory = std::unique_ptr<ActivityPlayer> (*)();

// False, and the factory left out, when the activity has a player already.
bool registerPlayer(int activity, PlayerFactory make);

// A new player of the activity; nullptr when none is registered.
std::unique_ptr<ActivityPlayer> makePlayer(int activity);

// The factory of a player class, for registerPlayer.
template <class Player>
std::unique_ptr<ActivityPlayer> makeOne() {
    return std::make_unique<Player>();
}

}  // namespace vantaloo
