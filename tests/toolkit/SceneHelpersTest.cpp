// The helpers' sounds and debug listings as the running game's trace shows them.
#include "Classes/toolkit/SceneHelpers.h"
#include "ToolkitScenario.h"
#include "engine/services/SkeletonAnimation.h"
#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ByName;
using testsupport::PrintTo;
using toolkit_test::ToolkitScenario;

class Helpers : public ToolkitScenario {};

struct SoundCase {
    std::string name;
    std::function<void()> play;
    std::string file;
};

class HelperSound : public Helpers, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HelperSound, IsOneShotEffectPlayedAtOnce) {
    const SoundCase& c = GetParam();
    openStage();
    // Read before the call, so the play line must carry the moment of the call itself and not that
    // of the frame run after it.
    const double at = now();
    c.play();
    frames(1);
    const std::vector<unsigned> ids = playIds(c.file);
    ASSERT_EQ(ids.size(), 1u) << dump();
    // loop off, and pitch 1, pan 0, gain 1, which the trace leaves out.
    expectInOrder({{at, playLine(ids[0], c.file, 0)}});
}

INSTANTIATE_TEST_SUITE_P(Sounds, HelperSound,
                         ::testing::Values(SoundCase{"TapSound", TapSound, "Tapbutton.mp3"},
                                           SoundCase{"TapButtonSound", TapButtonSound, "Otherbutton.mp3"}),
                         ByName());

struct ListingCase {
    std::string name;
    std::string json;
    std::function<void(engine::SkeletonAnimation*)> print;
    std::vector<std::string> lines;  // the log lines, in the trace's quoting
};

class Listing : public Helpers, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(Listing, WritesALogLinePerEntryInDataOrder) {
    const ListingCase& c = GetParam();
    StageLayer* stage = openStage();
    std::string atlas = c.json;
    // Cuts the last four characters, so the name must end in "json": "Popup.json" becomes
    // "Popup.atlas".
    atlas.replace(atlas.size() - 4, 4, "atlas");
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithJsonFile(c.json, atlas);
    stage->addChild(skeleton);
    // Stops the test here if the skeleton did not load, since the listing would then have no data
    // to read.
    ASSERT_NE(skeleton->getSkeletonData(), nullptr);
    // Launching and loading have written lines of their own; only those from this index on belong
    // to the listing.
    const size_t before = lines().size();
    c.print(skeleton);

    std::vector<std::string> written;
    // Lines are parsed one at a time and [0] takes the event, so a line that gives no event would
    // break the index.
    for (size_t i = before; i < lines().size(); ++i) written.push_back(scenario::events({lines()[i]})[0].text);
    // Comparing the whole lists checks the order and also that nothing more was logged.
    EXPECT_EQ(written, c.lines);
}

// Puts each text into the form of a log event: Body becomes log "Body". Quotes inside a text are
// not escaped, so the expected texts must hold none.
std::vector<std::string> logged(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) out.push_back("log \"" + text + "\"");
    return out;
}

// Durations are expected with six decimals, so 1.5 s reads 1.500000.
INSTANTIATE_TEST_SUITE_P(
    Skeletons, Listing,
    ::testing::Values(ListingCase{"AnimationsWithTheirDurations", "Popup.json", PrintAllAnimation,
                                  logged({"Idle,1.500000", "Lipsing,0.600000", "Idle_EB,2.000000"})},
                      ListingCase{"Slots", "Phase_10.json", PrintAllSlots,
                                  logged({"Body", "eye-shadow-left", "eye-shadow-right"})},
                      ListingCase{"OneAnimation", "Girl.json", PrintAllAnimation, logged({"Tap,1.600000"})}),
    ByName());

}  // namespace
