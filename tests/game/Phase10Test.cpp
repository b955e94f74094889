// Activity 10, the prom night, reached from the level screen and played through its scene buttons.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_10.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/services/SkeletonAnimation.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using scenario::Event;
using scenario::kFrame;
using testsupport::PrintTo;

const std::array<std::string, 5> kSceneVoices = {
    "wow! That's a refreshing drink.mp3", "Time to click some amazing pictures.mp3", "Aww! That's lovely flowers.mp3",
    "Thanks for an amazing dinner.mp3", "Here is the prom queen!!.mp3"};

// The effect id of a trace line `sound play ID "FILE" ...`.
std::string effectId(const Event& play) {
    const size_t from = std::string("sound play ").size();
    return play.text.substr(from, play.text.find(' ', from) - from);
}

class Phase10Test : public activities::ActivityScenario<Phase_10, 10> {
protected:
    // From the launch through the level screen and picture 10 to the main view, the story
    // dismissed and the back key free.
    void openActivity() { ActivityScenario::openActivity(2.1); }
    // Taps the scene's button; returns when the touch reached the game.
    double pick(int scene) {
        play("tap " + target("scene " + std::to_string(scene)) + "\nframes 1");
        return lastTouchDown();
    }
    double lastTouchDown() const {
        const std::vector<Event> down = startingWith("touch down");
        return down.empty() ? -1 : down.back().time;
    }
    // The overlay's menu button shows in the main view, the back button in a view of its own.
    bool inMainView() { return targetShown("menu") && !targetShown("back"); }
    bool inView() { return !targetShown("menu") && targetShown("back"); }
};

// The scripted win: every scene once, each view closed again, and the back key to the level screen.
TEST_F(Phase10Test, EveryScenePlaysAndEveryViewClosesAndTheBackKeyThenLeavesToTheLevelScreen) {
    playScript("phase10-win.script");
    // Each scene speaks on its first pick.
    for (const std::string& voice : kSceneVoices) EXPECT_EQ(plays(voice).size(), 1u) << voice;
    for (const char* closing :
         {"Tastes good.mp3", "Nice snaps.mp3", "Nice fragrance.mp3", "It was memorable.mp3", "Beautiful she is.mp3"})
        EXPECT_EQ(plays(closing).size(), 1u) << closing;
    EXPECT_EQ(plays("camera click.mp3").size(), 2u);
    // The dinner's toast as the view opens and 9 s later.
    const std::vector<double> toasts = plays("glass cheers.mp3");
    ASSERT_EQ(toasts.size(), 2u) << dump();
    EXPECT_NEAR(toasts[1] - toasts[0], 9.0, 2 * kFrame);
    const std::vector<Event> keys = startingWith("key released back");
    ASSERT_EQ(keys.size(), 2u) << dump();
    // The first back key closed the prom-queen view and its cheering; the second left.
    const std::vector<Event> cheer = effectPlays("cheer.mp3");
    ASSERT_EQ(cheer.size(), 1u) << dump();
    expectInOrder({{keys[0].time, "sound stop " + effectId(cheer[0])},
                   {keys[1].time, "replace LevelScreen TransitionRoundFade 1"}});
    // The level screen once from the main screen, once from the finale.
    EXPECT_EQ(startingWith("scene LevelScreen").size(), 2u) << dump();
    // The finale has no clock and no result.
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
    EXPECT_TRUE(plays("PopUp Window Entry.mp3").empty());
}

// A view closed by the on-screen back button or by the back key: what it started stops, the main
// view is back, and the next back key leaves.
struct ViewRow {
    const char* name;
    int scene;
    double closeAfter;    // seconds after the pick; past the scene's input-off time
    const char* stopped;  // the view's own sound, still playing as it closes; empty for none
    bool byKey;
};

class Phase10ViewTest : public Phase10Test, public ::testing::WithParamInterface<ViewRow> {};

TEST_P(Phase10ViewTest, ClosingAViewStopsItsSoundsAndTheNextBackKeyLeaves) {
    const ViewRow& row = GetParam();
    openActivity();
    const double picked = pick(row.scene);
    EXPECT_TRUE(inView());
    play("wait " + std::to_string(picked + row.closeAfter - now()));
    ASSERT_TRUE(inputOn()) << dump();
    const size_t replaces = startingWith("replace ").size();
    play(row.byKey ? "key back\nframes 1" : "tap " + target("back") + "\nframes 1");
    const double closed = row.byKey ? startingWith("key released back").back().time : lastTouchDown();
    play("wait 0.5");
    EXPECT_TRUE(inMainView());
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(vantaloo::SceneView::shown(character()));
    EXPECT_EQ(startingWith("replace ").size(), replaces) << "the view closed, nothing left: " << dump();
    if (*row.stopped) {
        const std::vector<Event> started = effectPlays(row.stopped);
        ASSERT_FALSE(started.empty()) << dump();
        expectInOrder({{closed, "sound stop " + effectId(started.back())}});
        play("wait 20");
        EXPECT_EQ(effectPlays(row.stopped).size(), started.size()) << "nothing of the view goes on: " << dump();
    }
    play("key back\nwait 1.1");
    expectInOrder({{startingWith("key released back").back().time, "replace LevelScreen TransitionRoundFade 1"}});
}

INSTANTIATE_TEST_SUITE_P(
    Views, Phase10ViewTest,
    ::testing::Values(ViewRow{"PhotosByButton", 2, 2.1, "", false}, ViewRow{"PhotosByKey", 2, 2.1, "", true},
                      // The toast comes 9 s after the view opened; the view closes while it sounds.
                      ViewRow{"DinnerByButton", 4, 9.5, "glass cheers.mp3", false},
                      ViewRow{"DinnerByKey", 4, 9.5, "glass cheers.mp3", true},
                      ViewRow{"PromQueenByButton", 5, 3.1, "cheer.mp3", false},
                      ViewRow{"PromQueenByKey", 5, 3.1, "cheer.mp3", true}),
    testsupport::ByName());

// Each pick stops the voice still speaking from the scene before; a scene speaks on its first
// pick and then on about one pick in three.
TEST_F(Phase10Test, APickStopsTheVoiceBeforeAndSpeaksOnTheFirstPickThenAboutOneInThree) {
    openActivity();
    constexpr int kPicks = 60;
    std::vector<double> picks;
    for (int n = 0; n < kPicks; ++n) {
        picks.push_back(pick(3));
        // The flowers give back input 3.5 s after the pick, with "Nice fragrance.mp3" (1.14 s) just begun.
        play("wait 3.6");
    }
    const std::vector<double> voices = plays(kSceneVoices[2]);
    ASSERT_FALSE(voices.empty()) << dump();
    EXPECT_NEAR(voices[0], picks[0], kFrame);
    const size_t later = voices.size() - 1;
    EXPECT_GE(later, 12u) << "about 20 of 59";
    EXPECT_LE(later, 28u) << "about 20 of 59";
    for (double voice : voices)
        EXPECT_TRUE(std::any_of(picks.begin(), picks.end(), [&](double p) { return std::abs(voice - p) < kFrame; }));

    const std::vector<Event> fragrances = effectPlays("Nice fragrance.mp3");
    ASSERT_EQ(fragrances.size(), static_cast<size_t>(kPicks)) << dump();
    for (int n = 1; n < kPicks; ++n)
        expectInOrder(
            {{picks[static_cast<size_t>(n)], "sound stop " + effectId(fragrances[static_cast<size_t>(n - 1)])}});
}

// The drink and the flowers can be picked again the moment they end, and play again from the
// same resting state.
struct ReplayRow {
    const char* name;
    int scene;
    double length;  // from the pick to input on again
    engine::Vec2 rest;
    float restScale;
    float restRotation;
};

class Phase10ReplayTest : public Phase10Test, public ::testing::WithParamInterface<ReplayRow> {
protected:
    const engine::Node& prop() const { return targetNode(GetParam().scene == 1 ? "glass" : "flower"); }
    struct Pose {
        engine::Vec2 position;
        float scale;
        float rotation;
        int opacity;
        std::string picture;
        bool operator==(const Pose&) const = default;
    };
    Pose pose() const {
        const engine::Node& p = prop();
        return {p.getPosition(), p.getScaleX(), p.getRotation(), p.getOpacity(), vantaloo::SceneView::picture(&p)};
    }
};

TEST_P(Phase10ReplayTest, ASceneOfTheMainViewReplaysAtOnceFromItsRestingState) {
    const ReplayRow& row = GetParam();
    openActivity();
    const Pose resting = pose();
    EXPECT_EQ(resting.opacity, 0);
    EXPECT_EQ(resting.position, row.rest);
    EXPECT_FLOAT_EQ(resting.scale, row.restScale);
    EXPECT_FLOAT_EQ(resting.rotation, row.restRotation);
    std::vector<Pose> midway;
    for (int run = 0; run < 2; ++run) {
        const double picked = pick(row.scene);
        play("wait 1.5");
        midway.push_back(pose());
        play("wait " + std::to_string(picked + row.length + kFrame - now()));
        ASSERT_TRUE(inputOn()) << "run " << run << dump();
        EXPECT_NEAR(timesOf("input on").back(), picked + row.length, kFrame) << "run " << run;
        EXPECT_EQ(pose(), resting) << "run " << run;
        EXPECT_TRUE(inMainView());
    }
    EXPECT_EQ(midway[1], midway[0]);
    EXPECT_GT(midway[0].opacity, 0);
}

INSTANTIATE_TEST_SUITE_P(MainView, Phase10ReplayTest,
                         ::testing::Values(ReplayRow{"Drink", 1, 6.3, {200, 720}, 1, -25},
                                           ReplayRow{"Flowers", 3, 3.5, {195, 360}, 0.5f, 0}),
                         testsupport::ByName());

// The table, the food and the cutlery are drawn after the character, whatever her z-order; the
// dining room behind her.
TEST_F(Phase10Test, TheDinnerTableFoodAndCutleryDrawInFrontOfTheCharacter) {
    openActivity();
    pick(4);
    play("wait 0.5");
    auto order = [&] {
        const engine::DrawList list = engine::Director::getInstance()->drawNow();
        const auto& commands = list.commands();
        const engine::Node* girl = character();
        const auto drawn = std::find_if(commands.begin(), commands.end(),
                                        [&](const engine::DrawCommand& c) { return c.node == girl; });
        EXPECT_NE(drawn, commands.end());
        std::vector<std::string> before;
        std::vector<std::string> after;
        for (auto c = commands.begin(); c != commands.end(); ++c)
            if (c->picture.rfind("P10_Dinner_", 0) == 0) (c < drawn ? before : after).push_back(c->picture);
        return std::pair{before, after};
    };
    const std::vector<std::string> behind = {"P10_Dinner_bg.png", "P10_Dinner_Chair_1.png", "P10_Dinner_Curtain1.png",
                                             "P10_Dinner_Chair_2.png", "P10_Dinner_Curtain2.png"};
    const std::vector<std::string> inFront = {"P10_Dinner_table.png", "P10_Dinner_food1.png", "P10_Dinner_food2.png",
                                              "P10_Dinner_food3.png", "P10_Dinner_Obj_1.png", "P10_Dinner_Obj_2.png",
                                              "P10_Dinner_Obj_3.png", "P10_Dinner_frok.png",  "P10_Dinner_spoon.png",
                                              "P10_Dinner_frok.png",  "P10_Dinner_spoon.png"};
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto [seated, seatedFront] = order();
    EXPECT_EQ(sorted(seated), sorted(behind));
    EXPECT_EQ(sorted(seatedFront), sorted(inFront));
    character()->setLocalZOrder(1000);
    const auto [raised, raisedFront] = order();
    EXPECT_EQ(sorted(raisedFront), sorted(inFront));
}

// The photo view shows only the photos over its background, whichever view was open before: the
// prom-queen view raises her shadow, and back at z-order 0 it stands after the background.
struct PhotoRow {
    const char* name;
    int sceneBefore;  // 0 for none
};

class Phase10PhotoTest : public Phase10Test, public ::testing::WithParamInterface<PhotoRow> {};

TEST_P(Phase10PhotoTest, ThePhotoViewHidesTheCharacterAndHerShadow) {
    const PhotoRow& row = GetParam();
    openActivity();
    if (row.sceneBefore) {
        pick(row.sceneBefore);
        play("wait 3.1\nkey back\nwait 0.5");
        ASSERT_TRUE(inMainView()) << dump();
    }
    pick(2);
    play("wait 2.6");
    const engine::DrawList list = engine::Director::getInstance()->drawNow();
    const auto& commands = list.commands();
    const auto background = std::find_if(commands.begin(), commands.end(),
                                         [](const engine::DrawCommand& c) { return c.picture == "P10_Photo_bg.png"; });
    ASSERT_NE(background, commands.end());
    const engine::Node* girl = character();
    for (auto c = background; c != commands.end(); ++c) {
        EXPECT_NE(c->picture, "P10_Ch_Shadow.png");
        EXPECT_NE(c->node, girl);
    }
}

INSTANTIATE_TEST_SUITE_P(After, Phase10PhotoTest,
                         ::testing::Values(PhotoRow{"TheMainView", 0}, PhotoRow{"TheDinner", 4},
                                           PhotoRow{"ThePromQueen", 5}),
                         testsupport::ByName());

}  // namespace
