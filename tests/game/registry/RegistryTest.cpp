// An activity added by its own files alone (ThrowawayActivity, ThrowawayPlayer) is reachable
// from everything that takes the activities from the registry: the level screen shows its picture
// and opens it, its overlay tells its row's story and replays it, and the autoplayer plays it.
#include "Classes/frame/ActivityRegistry.h"
#include "MenuScenario.h"
#include "ThrowawayActivity.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Director.h"
#include "engine/services/Engine.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using menus::at;
constexpr int kThrowaway = ThrowawayActivity::kNumber;

class RegistryTest : public scenario::ScenarioTest {};

TEST_F(RegistryTest, TheRegistryHoldsTheGamesActivitiesAndTheThrowawayInOrder) {
    std::vector<int> numbers;
    for (const ActivityRow* row : activityRows()) numbers.push_back(row->number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // A second row under a number already taken is refused.
    static const ActivityRow duplicate = *findActivity(kThrowaway);
    EXPECT_FALSE(registerActivity(duplicate));
    EXPECT_EQ(findActivity(kThrowaway)->createScene, ThrowawayActivity::createScene);
    EXPECT_EQ(findActivity(12), nullptr);
}

TEST_F(RegistryTest, TheLevelScreenOpensItAndItsOverlayTellsItsStoryAndReplaysIt) {
    launch();
    play("wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + menus::levelPicture(kThrowaway) + "\nwait 4");
    ASSERT_EQ(timesOf("replace Phase_11 TransitionRoundFade 1").size(), 1u) << dump();
    EXPECT_EQ(plays("Nice.mp3").size(), 1u) << dump();
    // The story dismissed, the countdown runs out; Replay on the failure panel opens it again.
    play("tap " + at(384, 700) + "\nwait 62\ntap " + at(284, 332) + "\nwait 1.5");
    EXPECT_EQ(timesOf("log \"Try Again\"").size(), 1u) << dump();
    EXPECT_EQ(timesOf("replace Phase_11 TransitionRoundFade 1").size(), 2u) << dump();
}

TEST_F(RegistryTest, TheAutoplayerPlaysItAfterTheGamesOwn) {
    launch();
    std::ostringstream report;
    vantaloo::Autoplayer autoplayer(session().engine().director(), vantaloo::Autoplayer::Goal::Lose, report);
    session().setCommandSource([&autoplayer] { return autoplayer.next(); });
    session().run({});
    autoplayer.finish();
    EXPECT_NE(report.str().find("autoplay: activity 11 lost (try again) in "), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("autoplay: 10 of 10 activities lost, "), std::string::npos) << report.str();
    EXPECT_TRUE(autoplayer.succeeded()) << report.str();
}

}  // namespace
