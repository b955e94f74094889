#pragma once

#include "app/autoplay/ActivityPlayer.h"

namespace vantaloo {

// Activity 3, catching books: the device tilted to steer the girl under the book that comes down first within her
// reach, never under a bomb; losing, the device held level.
class BooksPlayer : public ActivityPlayer {
public:
    Moves win(Autoplayer& play) override;
    Moves lose(Autoplayer& play) override;
};

}  // namespace vantaloo
