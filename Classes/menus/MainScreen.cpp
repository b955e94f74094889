#include "Classes/menus/MainScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

engine::Scene* MainScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MainScreen* MainScreen::create() { return engine::createAutoreleased<MainScreen>(); }

bool MainScreen::init() { return Layer::init(); }
