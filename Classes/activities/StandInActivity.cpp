#include "Classes/activities/StandInActivity.h"

#include "Classes/activities/ActivityCatalogue.h"
#include "Classes/activities/UILayer.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/frame/Globals.h"
#include "Classes/menus/LevelScreen.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/services/Label.h"

#include <array>
#include <string>

namespace {

// What each activity takes from the overlay: where the overlay lies among the activity's own
// nodes, and which of the result callbacks it takes.
struct OverlayUse {
    int zOrder;
    bool resetsTools;
    bool disablesTouch;
};

constexpr std::array<OverlayUse, kActivityCount> kOverlayUse = {{
    {1200, true, false},
    {100, false, true},
    {1200, false, false},
    {1100, true, false},
    {100, true, false},
    {100, false, false},
    {100, true, false},
    {100, false, true},
    {1200, true, false},
    {1200, false, false},
}};

const OverlayUse& overlayUse(int number) {
    return kOverlayUse[static_cast<size_t>(number - 1)];
}

}  // namespace

engine::Scene* StandInActivity::createScene(int number) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(number));
    return scene;
}

StandInActivity* StandInActivity::create(int number) {
    return engine::createAutoreleased<StandInActivity>(number);
}

bool StandInActivity::init(int number) {
    if (!Layer::init()) return false;
    number_ = number;
    setName("Phase_" + std::to_string(number));
    RunningPhase = number;
    GoogleAnalytics::sendScreen("Vantaloo : Phase_" + std::to_string(number));

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    createSprite(this, getFormatedString("Level_%d.png", number), {win.width / 2, win.height / 2});
    engine::Label* label = engine::Label::createWithTTF("Activity " + std::to_string(number), "Cookies.ttf", 48);
    label->setPosition(win.width / 2, win.height / 4);
    addChild(label);
    // On a tall screen the layer is squeezed like the menus, so the overlay's top row stays on
    // the window; activity 8's overlay squeezes itself instead.
    if (isIphone5 && number != 8) setScaleY(0.8f);

    overlay_ = UILayer::create();
    addChild(overlay_, overlayUse(number).zOrder);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void StandInActivity::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Locked while the story shows and for the overlay's navigation lock after it.
    if (key != engine::KeyCode::Back || isShare) return;
    engine::Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0f, LevelScreen::createScene()));
}

void StandInActivity::ViewStart() {
    overlay_->ProgressStart();
}

bool StandInActivity::resetsToolsOnFailure() const {
    return overlayUse(number_).resetsTools;
}

bool StandInActivity::disablesTouchOnResult() const {
    return overlayUse(number_).disablesTouch;
}
