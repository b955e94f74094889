#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Texture2D.h"

#include <string>
#include <vector>

// Pictures a screen will show later, held in the texture cache from the moment the screen is
// made until it goes. A window reads every held picture ahead on its loader thread and makes its
// texture in the frames before it is first drawn, so a panel that slides in or a tool taken into
// the hand shows without its file being read, or its texture made, in that frame. Holding a
// picture logs what the texture cache says of a flawed file at once rather than when a sprite first
// shows it; the packs hold none.
class HeldPictures {
public:
    void hold(const std::string& picture);

private:
    std::vector<engine::RefPtr<engine::Texture2D>> pictures_;
};
