// What the runner draws: snapshots of every new scene, the snapshot command, and the caption
// strip (beside the game, never over it).
#include "PngFile.h"
#include "Scenario.h"
#include "app/Captions.h"
#include "engine/core/DrawList.h"
#include "engine/services/Engine.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using scenario::Png;
using scenario::readPng;
using scenario::ScenarioTest;

// The labels of a frame, by their text.
std::vector<std::string> labels(const engine::DrawList& list) {
    // The texts keep the order of the frame's draw commands and are not sorted, so a test that
    // compares the whole list checks the order of the lines as well as their words.
    std::vector<std::string> out;
    for (const engine::DrawCommand& c : list.commands())
        if (c.kind == engine::DrawCommand::Kind::Label && c.label) out.push_back(c.label->text);
    return out;
}

TEST_F(ScenarioTest, SnapshotsTakeEveryNewSceneAndTheCommandTakesTheFrameAsItIs) {
    const fs::path shots = dataDir.parent_path() / "shots";
    fs::create_directories(shots);
    options.snapshots = shots.string();
    // This picture goes beside the snapshot folder, not into it, so the exact list of names below
    // counts only the pictures taken without a command.
    const fs::path asked = dataDir.parent_path() / "asked.png";
    play("wait 0.5\nsnapshot " + asked.string());

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    // A directory_iterator gives its entries in no particular order; without the sort the
    // comparison could fail by chance.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"001-SplashActivity.png", "002-MainScreen.png"}));

    const Png splash = readPng(shots / "001-SplashActivity.png");
    EXPECT_EQ(splash.width, 768u);
    EXPECT_EQ(splash.height, 1024u);
    const Png main = readPng(asked);
    // With both pictures of the same size, the inequality below can only come from their pixels,
    // not from buffers of different length.
    ASSERT_EQ(main.width, 768u);
    ASSERT_EQ(main.height, 1024u);
    // The splash picture covers the window; the main screen shows its room.
    EXPECT_NE(splash.rgba, main.rgba);
}

// The smallest and the largest view scale the host may ask for, each pictured in the middle of the
// round fade (the mask at its largest) and over the main screen's reward burst.
TEST_F(ScenarioTest, SnapshotsSurviveEveryViewScaleTheHostMayAskFor) {
    for (const char* n : {"0", "199"}) {
        SCOPED_TRACE(n);
        const fs::path fade = dataDir.parent_path() / (std::string("fade-") + n + ".png");
        const fs::path back = dataDir.parent_path() / (std::string("back-") + n + ".png");
        // Each scale gets a launch of its own, so the second pass does not start from where the
        // first one left the game.
        relaunch();
        // By the waits alone, the scale is set at 0.3 s, the fade is pictured at 4.9 s and the
        // main screen, after the back key, at 9.4 s.
        play(std::string("wait 0.3\nhost ScaleMyView ") + n + "\nwait 4\ntap 225 222.4\nwait 0.6\nsnapshot " +
             fade.string() + "\nwait 1.5\nkey back\nwait 3\nsnapshot " + back.string());
        // Shows that the host's number arrived, and once only; otherwise the two pictures could
        // pass without the scale ever having been asked for.
        EXPECT_EQ(startingWith("log \"" + std::string(n) + " View Scale\"").size(), 1u) << dump();
        for (const fs::path& shot : {fade, back}) {
            const Png picture = readPng(shot);
            EXPECT_EQ(picture.width, 768u) << shot;
            EXPECT_EQ(picture.height, 1024u) << shot;
        }
    }
}

TEST_F(ScenarioTest, SnapshotsTakeTheResultPopupOnceItsPanelStands) {
    const fs::path shots = dataDir.parent_path() / "shots";
    fs::create_directories(shots);
    options.snapshots = shots.string();
    // Through Play and picture 2 to the activity; dismiss its story, then let the clock run out.
    play("wait 4.25\ntap 225 222.4\nwait 3\ntap 381 252.8\nwait 4.5\ntap 384 512\nwait 63");
    // The pictures of new scenes land in the same folder, so the popup's are picked out by name.
    std::vector<std::string> results;
    for (const auto& entry : fs::directory_iterator(shots)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-result") != std::string::npos) results.push_back(name);
    }
    ASSERT_EQ(results.size(), 1u) << dump();
    // Only the end of the name is compared, since the number in front depends on how many pictures
    // came before.
    EXPECT_NE(results[0].find("-Phase_2-result.png"), std::string::npos) << results[0];
    EXPECT_EQ(readPng(shots / results[0]).width, 768u);
}

TEST_F(ScenarioTest, SnapshotsTakeAnActivityAtPlayTwoAndAHalfSecondsAfterItsStory) {
    const fs::path shots = dataDir.parent_path() / "shots";
    fs::create_directories(shots);
    options.snapshots = shots.string();
    play("wait 4.25\ntap 225 222.4\nwait 3\ntap 381 252.8\nwait 4.5\ntap 384 512\nwait 2.4");
    // Reads the folder afresh at each call, so the same check serves before and after the moment
    // the picture is due.
    const auto atPlay = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(shots))
            if (entry.path().filename().string().find("-play") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    };
    EXPECT_TRUE(atPlay().empty());
    // The two checks bracket the moment: nothing after 2.4 s, one picture after 2.6 s.
    play("wait 0.2");
    const std::vector<std::string> names = atPlay();
    ASSERT_EQ(names.size(), 1u) << dump();
    EXPECT_NE(names[0].find("-Phase_2-play.png"), std::string::npos) << names[0];
    // The story is gone: the picture differs from the one taken as the scene came in.
    std::vector<std::string> entered;
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().filename().string().ends_with("-Phase_2.png"))
            entered.push_back(entry.path().filename().string());
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_NE(readPng(shots / names[0]).rgba, readPng(shots / entered[0]).rgba);
}

TEST_F(ScenarioTest, ASnapshotThatCannotBeWrittenIsLoggedAndEndsTheRun) {
    play("wait 0.5\nsnapshot /nonexistent/dir/shot.png\nwait 0.5");
    const auto logs = startingWith("log ");
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const scenario::Event& e) {
                                return e.text.find("/nonexistent/dir/shot.png") != std::string::npos;
                            }),
              1)
        << dump();
    EXPECT_NE(session().lostOutput().find("/nonexistent/dir/shot.png"), std::string::npos);
    // The script's waits add up to 1 s; a clock still at 0.5 s shows that the wait after the
    // failed snapshot was never played.
    EXPECT_NEAR(session().engine().director().getTotalTime(), 0.5, 1e-9);
}

class CaptionsTest : public ScenarioTest {
protected:
    // Plays the clip straight through the engine's audio, with no game action needed, and returns
    // the id by which stopEffect can end this one sound. The tests play a first stretch of script
    // before they call it.
    unsigned say(const std::string& line) { return session().engine().audio().playEffect(line); }
};

TEST_F(CaptionsTest, AVoiceLineIsShownWhileItIsSpokenAndOtherSoundsAreNot) {
    options.captions = true;
    play("wait 0.5");
    const double length = session().engine().audio().clipLength("Good job.mp3");
    // The clip has to outlast the single frame played below, or its caption could be gone before
    // it is looked at.
    ASSERT_GT(length, 0.1);
    say("Tapbutton.mp3");
    say("Good job.mp3");
    play("frames 1");
    EXPECT_EQ(labels(session().strip()), std::vector<std::string>{"Good job"});
    // One frame of the clip has already passed, so a wait of its full length ends just beyond it.
    play("wait " + std::to_string(length));
    EXPECT_TRUE(labels(session().strip()).empty());

    // Stopped before its end, it goes at once; a newer line shows under an older one.
    const unsigned first = say("Comb her hairs properly.mp3");
    say("Beautiful.mp3");
    // No frame is played between these calls and the checks: the strip has to follow the sounds as
    // they start and stop, not at the next tick.
    EXPECT_EQ(labels(session().strip()), (std::vector<std::string>{"Comb her hairs properly", "Beautiful"}));
    session().engine().audio().stopEffect(first);
    EXPECT_EQ(labels(session().strip()), std::vector<std::string>{"Beautiful"});
    session().engine().audio().stopAllEffects();
    EXPECT_TRUE(labels(session().strip()).empty());
}

TEST_F(CaptionsTest, AreOnlyShownWhenAskedForAndNeverOverTheGame) {
    play("wait 0.5");
    say("Good job.mp3");
    EXPECT_TRUE(labels(session().strip()).empty());

    options.captions = true;
    // The captions option was off for the launch above, so the game is started again with it on.
    relaunch();
    play("wait 0.5");
    // Taken before the line is spoken, with no frame played in between, so a difference afterwards
    // could only come from the caption.
    const std::vector<std::string> game = labels(session().picture());
    say("Good job.mp3");
    EXPECT_EQ(labels(session().strip()), std::vector<std::string>{"Good job"});
    EXPECT_EQ(labels(session().picture()), game);
}

TEST_F(CaptionsTest, NotesShowAboveTheWordsForTheirTimeAndOnceEach) {
    options.captions = true;
    play("wait 0.5");
    vantaloo::Captions& strip = session().captions();
    strip.note("first", 1);
    strip.note("second", 3);
    say("Good job.mp3");
    strip.note("first", 1);  // again: after the second, its time afresh
    // The words stay last although a note was added after them.
    EXPECT_EQ(labels(session().strip()), (std::vector<std::string>{"second", "first", "Good job"}));
    // At 1.5 s the note of 1 s has run out and the one of 3 s has not; 2 s later, at 3.5 s, that
    // one is over too.
    play("wait 1.5");
    EXPECT_EQ(strip.notes(), std::vector<std::string>{"second"});
    play("wait 2");
    EXPECT_TRUE(strip.notes().empty());
}

TEST_F(CaptionsTest, TheWordsAlwaysShowAndTheOldestNotesGiveWayToThem) {
    options.captions = true;
    play("wait 0.5");
    std::string longNote;  // several lines of the strip's width
    for (int i = 0; i < 40; ++i) longNote += " word";
    // All three notes last 10 s and no time passes before the check, so a missing one has given
    // way for lack of room, not run out.
    session().captions().note("oldest" + longNote, 10);
    session().captions().note("older" + longNote, 10);
    session().captions().note("newest", 10);
    say("Comb her hairs properly.mp3");
    say("Beautiful.mp3");
    const std::vector<std::string> shown = labels(session().strip());
    // Stepping back three from the end is only valid with at least three labels, so the test stops
    // here if there are fewer.
    ASSERT_GE(shown.size(), 3u);
    // Only the last three are fixed; whether the note called older still fits above them is left
    // open.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
              (std::vector<std::string>{"newest", "Comb her hairs properly", "Beautiful"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "oldest" + longNote), 0);
}

}  // namespace
