#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/Layer.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/InstantActions.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Smoke, Sequence) {
    Director d;
    FrameDriver f(d);
    Scene* s = Scene::create();
    d.runWithScene(s);
    Node* n = Node::create();
    s->addChild(n);
    std::vector<int> order;
    n->runAction(Sequence::create(CallFunc::create([&] { order.push_back(1); }), CallFunc::create([&] { order.push_back(2); }),
                                  MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { order.push_back(3); })));
    f.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    f.advance(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}
