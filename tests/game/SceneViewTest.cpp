#include "app/autoplay/SceneView.h"

#include "Classes/toolkit/Targets.h"

#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace engine;
using vantaloo::SceneView;

Texture2D* picture(const std::string& name) {
    return Texture2D::create(name, "", {10, 10}, true);
}

std::string targetName(const SceneView& view, const Node* node) {
    for (const SceneView::NamedTarget& t : view.targets())
        if (t.node == node) return t.name;
    return {};
}

// The view keeps its list of the scene's nodes between looks: every change the game makes
// between two looks shows in the next one, names included, which change without the tree.
TEST(SceneViewTest, EachLookSeesTheSceneAsItIsNow) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* first = Sprite::createWithTexture(picture("a.png"));
    first->setName(std::string(kTargetPrefix) + "first");
    layer->addChild(first);
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);
    ASSERT_EQ(view.target("first"), first);

    Sprite* second = Sprite::createWithTexture(picture("a.png"));
    second->setName(std::string(kTargetPrefix) + "second");
    layer->addChild(second, -1);
    ASSERT_EQ(view.targets().size(), 2u);
    EXPECT_EQ(view.targets()[0].node, second) << "added, in front of its elder";
    EXPECT_EQ(view.nodes().size(), 4u);

    first->setName(std::string(kTargetPrefix) + "renamed");
    EXPECT_EQ(view.target("first"), nullptr) << "the name changed";
    EXPECT_EQ(targetName(view, first), "renamed");
    first->setTexture(picture("b.png"));
    EXPECT_EQ(SceneView::picture(first), "b.png") << "the picture changed";

    second->removeFromParent();
    EXPECT_EQ(view.target("second"), nullptr) << "removed";

    Scene* next = Scene::create();
    Sprite* other = Sprite::createWithTexture(picture("b.png"));
    other->setName(std::string(kTargetPrefix) + "other");
    next->addChild(other);
    director.replaceScene(next);
    driver.step();
    EXPECT_EQ(view.target("other"), other) << "another scene";
    EXPECT_EQ(view.target("renamed"), nullptr);
    EXPECT_EQ(SceneView::picture(other), "b.png");
    EXPECT_EQ(SceneView::picture(next), "");
}

// A look at the targets of one kind lists those whose names start with it, in tree order, each
// with its box on the window as a look at every target gives it.
TEST(SceneViewTest, TargetsOfOneKindAreThoseWhoseNamesStartWithIt) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setPosition({30, 40});
    scene->addChild(layer);
    const std::vector<std::string> names = {"garment 2", "hands", "garment 1", "garments", "bomb"};
    for (size_t i = 0; i < names.size(); ++i) {
        Sprite* sprite = Sprite::createWithTexture(picture("a.png"));
        sprite->setName(std::string(kTargetPrefix) + names[i]);
        sprite->setPosition({10.0f * static_cast<float>(i), 5});
        sprite->setScale(1.5f);
        layer->addChild(sprite);
    }
    Sprite* unnamed = Sprite::createWithTexture(picture("a.png"));
    unnamed->setName("garment 3");
    layer->addChild(unnamed);
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);

    std::vector<std::string> garments;
    for (const SceneView::NamedTarget& t : view.targets("garment")) {
        garments.push_back(t.name);
        EXPECT_EQ(t.box, SceneView::box(t.node)) << t.name;
    }
    EXPECT_EQ(garments, (std::vector<std::string>{"garment 2", "garment 1", "garments"}));
    ASSERT_EQ(view.targets("bomb").size(), 1u);
    EXPECT_EQ(view.targets("bomb")[0].name, "bomb");
    EXPECT_TRUE(view.targets("shoe").empty());
    EXPECT_EQ(view.targets().size(), names.size());

    // A box is kept between looks until the target or an ancestor moves.
    const Rect bombBefore = view.targets("bomb")[0].box;
    const Rect handsBefore = view.targets("hands")[0].box;
    layer->setPosition({35, 40});
    layer->getChildren()[1]->setRotation(45);  // the hands
    const SceneView::NamedTarget bomb = view.targets("bomb")[0];
    const SceneView::NamedTarget hands = view.targets("hands")[0];
    EXPECT_EQ(bomb.box.origin.x, bombBefore.origin.x + 5) << "the layer moved";
    EXPECT_EQ(bomb.box, SceneView::box(bomb.node));
    EXPECT_NE(hands.box.size.width, handsBefore.size.width) << "the hands turned";
    EXPECT_EQ(hands.box, SceneView::box(hands.node));
}

// The view keeps each kind's list from one look to the next: a target that joins the kind, by a
// new name or as a new node, or leaves it, is in or out of the kind's next look.
TEST(SceneViewTest, AKindsListFollowsTheTargetsThatJoinOrLeaveIt) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto add = [layer](const std::string& name) {
        Sprite* sprite = Sprite::createWithTexture(picture("a.png"));
        sprite->setName(std::string(kTargetPrefix) + name);
        layer->addChild(sprite);
        return sprite;
    };
    Sprite* first = add("book");
    Sprite* bomb = add("bomb");
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);
    auto names = [&view](std::string_view kind) {
        std::vector<std::string> out;
        for (const SceneView::NamedTarget& t : view.targets(kind)) out.push_back(t.name);
        return out;
    };
    using Names = std::vector<std::string>;
    ASSERT_EQ(names("book"), Names{"book"});
    ASSERT_EQ(names("bomb"), Names{"bomb"});

    const struct {
        const char* change;
        std::function<void()> make;
        Names books;
        Names bombs;
    } changes[] = {
        {"renamed into the kind", [bomb] { bomb->setName(std::string(kTargetPrefix) + "book 2"); }, {"book", "book 2"}, {}},
        {"added", [&add] { add("book 3"); }, {"book", "book 2", "book 3"}, {}},
        {"renamed out of it", [first] { first->setName(std::string(kTargetPrefix) + "bomb"); }, {"book 2", "book 3"}, {"bomb"}},
        {"removed", [bomb] { bomb->removeFromParent(); }, {"book 3"}, {"bomb"}},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(names("book"), c.books) << c.change;
        EXPECT_EQ(names("bomb"), c.bombs) << c.change;
    }
}

// The shown targets of a kind are those of its list that are shown, each with its box as worked out
// afresh: a box is kept while neither the node nor an ancestor moves, a target's visibility and its
// ancestors' are read at every look, and a target off the window is off until it moves.
TEST(SceneViewTest, TheShownTargetsOfAKindAreThoseOnTheWindowAndVisible) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setPosition({30, 40});
    scene->addChild(layer);
    auto add = [](Node* parent, const std::string& name, Vec2 at) {
        Sprite* sprite = Sprite::createWithTexture(picture("a.png"));
        sprite->setName(std::string(kTargetPrefix) + name);
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite;
    };
    Sprite* first = add(layer, "garment 1", {100, 100});
    Layer* rail = Layer::create();
    layer->addChild(rail);
    Sprite* second = add(rail, "garment 2", {200, 100});
    Sprite* parked = add(layer, "garment 3", {-2000, 100});
    add(layer, "hands", {300, 100});
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);
    using Names = std::vector<std::string>;

    const struct {
        const char* change;
        std::function<void()> make;
        Names shown;
    } changes[] = {
        {"as placed", [] {}, {"garment 1", "garment 2"}},
        {"hidden", [first] { first->setVisible(false); }, {"garment 2"}},
        {"shown again where it stood", [first] { first->setVisible(true); }, {"garment 1", "garment 2"}},
        {"an ancestor hidden", [rail] { rail->setVisible(false); }, {"garment 1"}},
        {"slid in from its parking", [parked] { parked->setPosition({150, 300}); }, {"garment 1", "garment 3"}},
        {"an ancestor shown and moved", [rail] {
             rail->setVisible(true);
             rail->setPosition({0, 400});
         }, {"garment 1", "garment 2", "garment 3"}},
        {"turned where it stands", [second] { second->setRotation(30); }, {"garment 1", "garment 2", "garment 3"}},
        {"gone out of the window", [first] { first->setPosition({100, -500}); }, {"garment 2", "garment 3"}},
        {"the whole layer moved off", [layer] { layer->setPosition({-3000, 40}); }, {}},
        {"and back", [layer] { layer->setPosition({30, 40}); }, {"garment 2", "garment 3"}},
    };
    for (const auto& c : changes) {
        c.make();
        Names shown;
        for (const SceneView::NamedTarget* t : view.shownTargets("garment")) {
            shown.push_back(t->name);
            EXPECT_EQ(t->box, SceneView::box(t->node)) << c.change << ": " << t->name;
        }
        EXPECT_EQ(shown, c.shown) << c.change;
        Names byEachTarget;
        for (const SceneView::NamedTarget& t : view.targets("garment"))
            if (SceneView::shown(t.node)) byEachTarget.push_back(t.name);
        EXPECT_EQ(shown, byEachTarget) << c.change << ": as each target's own look finds them";
    }
}

// A target keeps its box when the tree changes around it, and a box made after a change is the
// node's as it stands: the kind is listed again, not its boxes forgotten or mixed up.
TEST(SceneViewTest, AShownTargetsBoxFollowsItThroughChangesOfTheTree) {
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto add = [layer](const std::string& name, Vec2 at, int z) {
        Sprite* sprite = Sprite::createWithTexture(picture("a.png"));
        sprite->setName(std::string(kTargetPrefix) + name);
        sprite->setPosition(at);
        layer->addChild(sprite, z);
        return sprite;
    };
    Sprite* book = add("book", {100, 500}, 0);
    Sprite* other = add("book", {200, 500}, 0);
    director.runWithScene(scene);
    driver.step();
    const SceneView view(director);
    ASSERT_EQ(view.shownTargets("book").size(), 2u);

    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<const Node*> shown;  // nullptr: the one added
    } changes[] = {
        {"one added in front, one moved", [&] {
             add("book", {300, 500}, -1);
             book->setPosition({100, 400});
         }, {nullptr, book, other}},
        {"one removed, one moved", [&] {
             other->removeFromParent();
             book->setPosition({100, 300});
         }, {nullptr, book}},
        {"renamed out of the kind", [&] { book->setName(std::string(kTargetPrefix) + "bomb"); }, {nullptr}},
        {"renamed back, moved", [&] {
             book->setName(std::string(kTargetPrefix) + "book");
             book->setPosition({100, 200});
         }, {nullptr, book}},
    };
    for (const auto& c : changes) {
        c.make();
        const std::vector<const SceneView::NamedTarget*>& shown = view.shownTargets("book");
        ASSERT_EQ(shown.size(), c.shown.size()) << c.change;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (c.shown[k]) {
                EXPECT_EQ(shown[k]->node, c.shown[k]) << c.change << ", " << k;
            }
            EXPECT_EQ(shown[k]->box, SceneView::box(shown[k]->node)) << c.change << ", " << k;
        }
    }
}

}  // namespace
