#pragma once

#include "engine/core/Director.h"

#include <array>
#include <memory>

namespace engine {
class SkeletonData;
}

class ParticleSetup;

// The process-wide state through which scenes pass things to each other. Plain globals, as
// the game has always had them; `resetGlobals` puts the launch values back.
extern int LanguageID;
extern int music;    // background-music switch, 1 = on
extern int effects;  // sound-effects switch, 1 = on
extern bool isIphone5;
extern int I5_Width;
extern float BtnScaleY;
extern float ScalePixels;  // vertical view scale in per cent, as the host last sent it
extern bool isShare;       // navigation lock
extern int RunningPhase;
extern ParticleSetup* MainParti;
// The skeleton-data cache's slots; slot 0 is never used.
extern std::array<std::shared_ptr<engine::SkeletonData>, 200> mydata;

void resetGlobals();

// The design-scale factors, read afresh from the window size at every use.
float posX();
float posY();
#define POSX posX()
#define POSY posY()
// The uniform scale that does not distort a picture: the mean of the two factors.
float designScale();
// A point written against the reference screen, (POSX*x, POSY*y).
engine::Vec2 scaled(float x, float y);
engine::Vec2 scaled(const engine::Vec2& design);
// Such a point lowered by three I5_Width units, (POSX*x, POSY*y - 3*I5_Width), as most of an
// activity's layout stands.
engine::Vec2 scaledLow(float x, float y);
