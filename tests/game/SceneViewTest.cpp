#include "app/autoplay/SceneView.h"

#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using vantaloo::SceneView;

Texture2D* picture(const std::string& name) {
    return Texture2D::create(name, "", {10, 10}, true);
}

// The view keeps its list of the scene's nodes between looks: every change the game makes
// between two looks shows in the next one.
TEST(SceneViewTest, EachLookSeesTheSceneAsItIsNow) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* first = Sprite::createWithTexture(picture("a.png"));
    layer->addChild(first);
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);
    ASSERT_EQ(view.sprites("a.png"), (std::vector<const Node*>{first}));

    Sprite* second = Sprite::createWithTexture(picture("a.png"));
    layer->addChild(second, -1);
    EXPECT_EQ(view.sprites("a.png"), (std::vector<const Node*>{second, first})) << "added, in front of its elder";
    EXPECT_EQ(view.nodes().size(), 4u);

    first->setTexture(picture("b.png"));
    EXPECT_EQ(view.sprites("a.png"), (std::vector<const Node*>{second})) << "the picture changed";
    EXPECT_EQ(view.shownSprite("b.png"), first);

    second->removeFromParent();
    EXPECT_TRUE(view.sprites("a.png").empty()) << "removed";

    Scene* next = Scene::create();
    Sprite* other = Sprite::createWithTexture(picture("b.png"));
    next->addChild(other);
    director.replaceScene(next);
    driver.step();
    EXPECT_EQ(view.sprites("b.png"), (std::vector<const Node*>{other})) << "another scene";
    EXPECT_EQ(SceneView::picture(other), "b.png");
    EXPECT_EQ(SceneView::picture(next), "");
}

}  // namespace
