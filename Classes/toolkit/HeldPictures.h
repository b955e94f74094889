#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Texture2D.h"

#include <string>
#include <vector>

// Pictures a screen will show later, held in the texture cache from the moment the screen is
// made until it goes. A window reads every held picture ahead on its loader thread and makes its
// texture in the frames before it is first drawn, so a panel that slides in, a tool taken into
// the hand or a picture a sprite changes to shows without its file being read, or its texture
// made, in that frame. What the texture cache logs of a flawed file is logged when the picture
// is held, not when a sprite first shows it: neither pack has such a picture.
class HeldPictures {
public:
    void hold(const std::string& picture);
    // The pictures a printf format with one integer names from 1 to `count` ("P10_Glass_Use_%d.png").
    void holdNumbered(const char* format, int count);

private:
    std::vector<engine::RefPtr<engine::Texture2D>> pictures_;
};
