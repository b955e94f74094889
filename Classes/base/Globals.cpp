/*
 * Holds the state that scenes share and converts points of the reference screen into window
 * points. The reference turns with the window: 768 by 1024 for an upright one, 1024 by 768 for a
 * wide one.
 */
#include "Classes/base/Globals.h"

#include "engine/services/SkeletonData.h"

int LanguageID = 13;
int music = 1;
int effects = 1;
bool isIphone5 = false;
int I5_Width = 0;
float BtnScaleY = 1.0f;
float ScalePixels = 100.0f;
bool isShare = false;
int RunningPhase = 0;
ParticleSetup* MainParti = nullptr;
std::array<std::shared_ptr<engine::SkeletonData>, 200> mydata;

// Repeats the initial values above, so a changed default must be changed in both places.
void resetGlobals() {
    LanguageID = 13;
    music = 1;
    effects = 1;
    isIphone5 = false;
    I5_Width = 0;
    BtnScaleY = 1.0f;
    ScalePixels = 100.0f;
    isShare = false;
    RunningPhase = 0;
    MainParti = nullptr;
    mydata.fill(nullptr);
}

// A window 1536 wide and 2048 high gives 1536 / 768 = 2; a square one is measured against 1024 on
// both axes.
float posX() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width < win.height ? win.width / 768.0f : win.width / 1024.0f;
}

float designScale() {
    return (posX() + posY()) / 2;
}

engine::Vec2 scaled(float x, float y) {
    return {posX() * x, posY() * y};
}

engine::Vec2 scaled(const engine::Vec2& design) {
    return scaled(design.x, design.y);
}

engine::Vec2 scaledLow(float x, float y) {
    return {posX() * x, posY() * y - 3.0f * static_cast<float>(I5_Width)};
}

float posY() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? win.height / 768.0f : win.height / 1024.0f;
}
