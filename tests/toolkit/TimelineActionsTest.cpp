// The sound and picture actions inside action sequences of the running game: when the sound
// starts and is cut, and when the picture changes.
#include "Classes/toolkit/CCImageChange.h"
#include "Classes/toolkit/CCSoundAction.h"
#include "ToolkitScenario.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ByName;
using testsupport::PrintTo;
using toolkit_test::ToolkitScenario;

class TimelineActions : public ToolkitScenario {
protected:
    // The picture the sprite shows after each of the next `count` frames; `act` (if any) runs
    // after each frame, before the picture is read.
    std::vector<std::string> picturesEachFrame(engine::Sprite* sprite, int count,
                                               const std::function<void(int frame)>& act) {
        // Frames count from 1 here, so the picture after frame n is at index n - 1.
        std::vector<std::string> shown;
        for (int frame = 1; frame <= count; ++frame) {
            frames(1);
            // Runs between two frames: whatever it stops has already had its turn in this frame,
            // and the effect on waiting actions shows from the next one.
            if (act) act(frame);
            shown.push_back(sprite->getTexture()->getName());
        }
        return shown;
    }
};

struct CutCase {
    std::string name;
    std::string file;  // a clip longer than the cut
    float duration;
    // Passed to the action, expected back from getIDD, and expected as the loop= value in the
    // trace.
    int loop;
};

class SoundCut : public TimelineActions, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SoundCut, StartsWithTheActionAndIsStoppedWhenItsDurationHasPassed) {
    const CutCase& c = GetParam();
    StageLayer* stage = openStage();
    engine::Node* target = engine::Node::create();
    stage->addChild(target);
    // The test keeps its own reference because it reads the action's id after the action has
    // finished, when the node no longer needs to hold it.
    const engine::RefPtr<CCSoundAction> sound = CCSoundAction::create(c.file, c.duration, c.loop);
    const double start = now();
    target->runAction(sound.get());
    // One second, which is longer than the longest cut in the cases, 0.63 s.
    frames(60);

    EXPECT_EQ(sound->getFileName(), c.file);
    EXPECT_EQ(sound->getIDD(), c.loop);
    // Comparing with a list of one id shows both that there was a single play and that the action
    // remembered the id of that play.
    ASSERT_EQ(playIds(c.file), std::vector<unsigned>{sound->getID()}) << dump();
    expectInOrder({{start, playLine(sound->getID(), c.file, c.loop)}, {start + c.duration, stopLine(sound->getID())}});
    // The count makes a second stop of the same sound fail as well.
    EXPECT_EQ(timesOf(stopLine(sound->getID())).size(), 1u) << dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundCut,
                         ::testing::Values(CutCase{"LoopingSound", "Nail cutter.mp3", 0.34f, 1},
                                           CutCase{"OneShotSnip", "Nail cutter.mp3", 0.34f, 0},
                                           CutCase{"CameraClick", "camera click.mp3", 0.63f, 0}),
                         ByName());

TEST_F(TimelineActions, StoppingTheNodesActionsStopsASoundInProgressAtOnce) {
    StageLayer* stage = openStage();
    engine::Node* target = engine::Node::create();
    stage->addChild(target);
    const engine::RefPtr<CCSoundAction> sound = CCSoundAction::create("Nail cutter.mp3", 2, 1);
    const double start = now();
    target->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), sound.get()));
    // Half a second in: the sound began at 0.1 s and has played 0.4 s of its 2 s.
    frames(30);
    // The clock stands still until the next frame, so the stop has to be traced with this very
    // time.
    const double stopped = now();
    target->stopAllActions();
    // 2.5 s more, past the 2.1 s at which the action would have ended by itself, so a late second
    // stop would be seen.
    frames(150);

    expectInOrder({{start + 0.1, playLine(sound->getID(), "Nail cutter.mp3", 1)}, {stopped, stopLine(sound->getID())}});
    const std::vector<double> stops = timesOf(stopLine(sound->getID()));
    ASSERT_EQ(stops.size(), 1u) << dump();
    // One millisecond is far less than a frame, so a stop put off to the next frame would fail
    // here.
    EXPECT_NEAR(stops[0], stopped, 0.001);
}

// The engine's audio goes before its scenes' actions are stopped; the sound action must not
// reach for it then.
TEST_F(TimelineActions, TheGameEndingWhileASoundPlaysEndsCleanly) {
    StageLayer* stage = openStage();
    engine::Node* target = engine::Node::create();
    stage->addChild(target);
    target->runAction(CCSoundAction::create("Nail cutter.mp3", 5, 1));
    // The looping sound still has most of its 5 s to go when the game is ended.
    frames(10);
    // Ends the running game, and with it the stage and the target; neither pointer is used after
    // this.
    relaunch();
    play("frames 1");
    EXPECT_EQ(startingWith("scene SplashActivity").size(), 1u) << dump();
}

TEST_F(TimelineActions, ThreeSnipsInASequenceEachCutWhenTheNextBegins) {
    StageLayer* stage = openStage();
    engine::Node* target = engine::Node::create();
    stage->addChild(target);
    const double start = now();
    target->runAction(engine::Sequence::create(CCSoundAction::create("Nail cutter.mp3", 0.34f, 0),
                                               CCSoundAction::create("Nail cutter.mp3", 0.34f, 0),
                                               CCSoundAction::create("Nail cutter.mp3", 0.34f, 0)));
    // 90 frames are 1.5 s, enough for the last cut at 3 x 0.34 = 1.02 s.
    frames(90);

    // The three plays share a file name, so only their ids, in the order of the trace, tell which
    // stop belongs to which play.
    const std::vector<unsigned> ids = playIds("Nail cutter.mp3");
    ASSERT_EQ(ids.size(), 3u) << dump();
    // At 0.34 s and 0.68 s a stop and a play fall together, and the stop is listed first: the old
    // snip is cut before the new one sounds.
    expectInOrder({{start, playLine(ids[0], "Nail cutter.mp3", 0)},
                   {start + 0.34, stopLine(ids[0])},
                   {start + 0.34, playLine(ids[1], "Nail cutter.mp3", 0)},
                   {start + 0.68, stopLine(ids[1])},
                   {start + 0.68, playLine(ids[2], "Nail cutter.mp3", 0)},
                   {start + 1.02, stopLine(ids[2])}});
}

TEST_F(TimelineActions, APictureSequenceShowsTheFirstPictureAtOnceAndTheSecondWhenTheDelayHasPassed) {
    StageLayer* stage = openStage();
    // Starts with a third picture, so that seeing Phase5_Body1.png on frame 1 proves that the
    // first change has acted.
    engine::Sprite* body = engine::Sprite::create("Phase5_Bodyshadow.png");
    stage->addChild(body);
    body->runAction(engine::Sequence::create(CCImageChange::create("Phase5_Body1.png", 0),
                                             engine::DelayTime::create(0.3f),
                                             CCImageChange::create("Phase5_Body.png", 0)));
    const std::vector<std::string> shown = picturesEachFrame(body, 40, nullptr);

    // The sequence's first frame is the earliest any of its parts acts; 0.3 s is 18 frames.
    for (int frame = 1; frame <= 40; ++frame)
        EXPECT_EQ(shown[frame - 1], frame < 18 ? "Phase5_Body1.png" : "Phase5_Body.png") << "frame " << frame;
}

// Sequence stops just the sequence the change was started from; TargetActions stops all that runs
// on the sprite.
enum class Stop { None, Sequence, TargetActions };

struct ChangeCase {
    std::string name;
    float duration;
    Stop stop;        // after frame 9, while the change waits
    int changeFrame;  // 0: never
};

class PictureChange : public TimelineActions, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PictureChange, ComesWhenItsDurationHasPassedFromItsStartAndStays) {
    const ChangeCase& c = GetParam();
    StageLayer* stage = openStage();
    engine::Sprite* body = engine::Sprite::create("Phase5_Body.png");
    stage->addChild(body);
    // The change starts 0.1 s (6 frames) into the sequence.
    engine::Action* sequence = body->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), CCImageChange::create("Phase5_Body1.png", c.duration)));
    // Frame 9 lies between the start of the change at frame 6 and its due time at frame 18, so the
    // stop meets a change that has begun but not yet shown.
    const std::vector<std::string> shown = picturesEachFrame(body, 40, [&](int frame) {
        if (frame != 9) return;
        // The change is expected to outlive this and to fall only to stopAllActions, so its wait
        // must not depend on the sequence still running.
        if (c.stop == Stop::Sequence) body->stopAction(sequence);
        if (c.stop == Stop::TargetActions) body->stopAllActions();
    });

    for (int frame = 1; frame <= 40; ++frame) {
        // Without the test for 0, the case that never changes would count as changed from frame 1.
        const bool changed = c.changeFrame != 0 && frame >= c.changeFrame;
        EXPECT_EQ(shown[frame - 1], changed ? "Phase5_Body1.png" : "Phase5_Body.png") << "frame " << frame;
    }
}

// The start at frame 6 plus 0.2 s, which is 12 frames, gives 18; with duration 0 the change comes
// on the starting frame itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChange,
    ::testing::Values(ChangeCase{"AtOnceWithDurationZero", 0, Stop::None, 6},
                      ChangeCase{"WhenItsDurationHasPassed", 0.2f, Stop::None, 18},
                      ChangeCase{"StoppingTheSequenceKeepsAChangeAlreadyStarted", 0.2f, Stop::Sequence, 18},
                      ChangeCase{"StoppingTheTargetsActionsCancelsIt", 0.2f, Stop::TargetActions, 0}),
    ByName());

}  // namespace
