/*
 * Checks where a skeleton's picture parts land in the node and which piece of which atlas page
 * they draw, first in the setup pose and then while animations play. Each case builds JSON and an
 * atlas in memory, parses them into SkeletonData, puts a SkeletonAnimation in the fixture's
 * running scene, draws a frame through the director and reads the regions from the skeleton's draw
 * command. Slot changes and track updates have to come before the draw, which takes the pose as it
 * then is. The expected corners are literal node coordinates that follow from bones, attachment
 * and atlas trim.
 */
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Scene.h"
#include "engine/services/SkeletonAnimation.h"
#include "engine/services/SkeletonAtlas.h"
#include "engine/services/SkeletonData.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using namespace engine;

using testsupport::ByName;
using testsupport::PrintTo;

// Two pages: upright, turned and trimmed parts on one, a small one on the other.
constexpr const char* kAtlas = R"(
Parts.png
size: 256,256
format: RGBA8888
filter: Linear,Linear
repeat: none
square
  rotate: false
  xy: 10, 20
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
turned
  rotate: true
  xy: 100, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
upsideDown
  rotate: 180
  xy: 150, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
trimmed
  rotate: false
  xy: 0, 100
  size: 20, 10
  orig: 40, 20
  offset: 5, 4
  index: -1

More.png
size: 16,16
spark
  xy: 0, 0
  size: 8, 8
)";

// A page with no region under it: it parses, but no attachment can be matched to a picture.
constexpr const char* kNoRegions = "Parts.png\nsize: 256,256\n";

// One bone without settings, which leaves it unmoved, unturned and unscaled at the skeleton's
// origin, node point (100, 50).
constexpr const char* kRoot = R"([{"name": "root"}])";

// One region as it should be drawn. The source is in page pixels and has the shape the part takes
// on the page: the 40 x 20 "turned" part, stored a quarter turned at (100, 0), is read from {100,
// 0, 20, 40}. The corners are in node space and are the same as for an upright part; only source
// and degrees tell of the turn.
struct Expected {
    const char* picture;
    Rect source;
    int degrees;
    std::array<Vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left
    // Opaque white, which is what a slot without a colour of its own gives.
    Color4B color{255, 255, 255, 255};
};

// A skeleton whose bounds start at (-100, -50), so that the root stands at (100, 50) in the node.
struct Pose {
    const char* name;
    // Bones, slots and skin are JSON fragments that data() pastes into one document, so each has
    // to be a complete value: an array for the first two, an object for the skin.
    const char* bones;
    const char* slots;
    const char* skin;  // the default skin's attachments by slot
    // In slot order, back to front. A slot that draws nothing has no entry here.
    std::vector<Expected> regions;
    const char* atlas = kAtlas;
    // Applies to the skeleton's lengths, not to atlas pixels: at 0.5 the 40 x 20 square is 20 x 10
    // in the node but still reads 40 x 20 from its page.
    float scale = 1;
    const char* fadedSlot = nullptr;  // the game sets this slot's alpha to `alpha`
    float alpha = 1;
};

// A director with a running scene to put the skeleton in.
class SkeletonPose : public ::testing::Test {
protected:
    // Both members below are built before this body runs, so the director and the scene exist
    // here.
    SkeletonPose() { director.runWithScene(scene); }

    // Joins the row's fragments behind a fixed bounds box and parses the result with the row's
    // atlas and scale. An atlas that does not parse records a failure and gives null, so callers
    // assert on the result before they build a node.
    std::shared_ptr<SkeletonData> data(const Pose& row) {
        std::string error;
        auto atlas = SkeletonAtlas::parse(row.atlas, error);
        // A fatal ASSERT returns without a value and cannot be used in a function that returns
        // one; the next line does the leaving instead.
        EXPECT_TRUE(atlas) << error;
        if (!atlas) return nullptr;
        // The box is in skeleton units, before the scale. At scale 0.5 its corner becomes (-50,
        // -25), which puts the root at (50, 25) in the node.
        const std::string json = std::string(R"({"skeleton": {"x": -100, "y": -50, "width": 200, "height": 200},)") +
                                 "\"bones\": " + row.bones + ", \"slots\": " + row.slots +
                                 ", \"skins\": {\"default\": " + row.skin + "}}";
        // The local atlas is given up here and must not be read afterwards.
        return SkeletonData::parse(row.name, json, std::move(*atlas), row.scale);
    }

    // The regions of the skeleton's command in a frame drawn now.
    std::vector<SkeletonDrawing::Region> drawnRegions() const {
        // The list ends with this call, so the regions are returned by value and nothing handed
        // back points into the frame.
        const DrawList list = director.drawNow();
        // The first skeleton command is enough, as each test puts a single skeleton in the scene.
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Skeleton) return c.skeleton->regions;
        // A missing command must not look like a skeleton with nothing to draw.
        // NoRegionsInTheAtlas expects an empty list, and without this failure it would also pass
        // if the skeleton were not drawn at all.
        ADD_FAILURE() << "no skeleton drawn";
        return {};
    }

    Director director;
    Scene* scene = Scene::create();
};

// SkeletonPose is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class SkeletonRegions : public SkeletonPose, public ::testing::WithParamInterface<Pose> {};

// No time passes here, so the regions show the setup pose. A bone's place runs through its parent:
// with the root at x 5 and turned 90 degrees, a child 10 along x lands 10 above it, at (105, 60)
// in the node, and the child's own 90 makes 180 in all. The square's bottom-left corner (-20, -10)
// then becomes (20, 10) and lies at (125, 70).
TEST_P(SkeletonRegions, PoseTheRegionsOfTheVisibleSlotsInNodeSpace) {
    const Pose& row = GetParam();
    const auto loaded = data(row);
    ASSERT_NE(loaded, nullptr);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(loaded);
    scene->addChild(skeleton);
    // Changes the live slot after loading. The value replaces the alpha of the setup colour and is
    // not multiplied with it: a setup alpha of 20 hex with 0.5 set gives 128, not 16.
    if (row.fadedSlot) {
        Slot* slot = skeleton->findSlot(row.fadedSlot);
        ASSERT_NE(slot, nullptr);
        slot->color.a = row.alpha;
    }

    // Slots without a region leave no gap in the list. That covers a slot with no attachment, one
    // whose attachment the skin lacks, one of type mesh, one whose picture is not in the atlas,
    // and one at alpha 0.
    const auto regions = drawnRegions();
    // Fatal, because the loop below indexes the expected list by the drawn count.
    ASSERT_EQ(regions.size(), row.regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE("region " + std::to_string(i));
        const Expected& want = row.regions[i];
        EXPECT_EQ(regions[i].picture, want.picture);
        EXPECT_EQ(regions[i].source, want.source);
        EXPECT_EQ(regions[i].degrees, want.degrees);
        EXPECT_EQ(regions[i].color, want.color);
        // The order of the corners matters as well as their places: a part turned by 180 degrees
        // covers the same box but starts at the opposite corner.
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(regions[i].corners[k].x, want.corners[k].x, 1e-3) << "corner " << k;
            EXPECT_NEAR(regions[i].corners[k].y, want.corners[k].y, 1e-3) << "corner " << k;
        }
    }
}

// The 40 x 20 square upright on the root.
const Expected kSquareOnRoot{"Parts.png", {10, 20, 40, 20}, 0, {{{80, 40}, {120, 40}, {120, 60}, {80, 60}}}};
// Its centre is 20 right of the root, at (120, 50). The atlas gives spark neither orig nor offset,
// so it counts as untrimmed.
const Expected kSparkBesideRoot{"More.png", {0, 0, 8, 8}, 0, {{{116, 46}, {124, 46}, {124, 54}, {116, 54}}}};
// The listing order is the drawing order: Back comes first and lies behind Front.
constexpr const char* kBackAndFront =
    R"([{"name": "Back", "bone": "root", "attachment": "square"},
        {"name": "Front", "bone": "root", "attachment": "spark"}])";
constexpr const char* kBackAndFrontSkin =
    R"({"Back": {"square": {"width": 40, "height": 20}}, "Front": {"spark": {"x": 20, "width": 8, "height": 8}}})";

// An attachment is scaled before it is turned: 40 x 20 scaled by 0.5 and 2 is 20 x 40, its corner
// (-10, -20) turns to (20, -10), and around (110, 50) that is (130, 40). A trimmed part keeps its
// place in the full picture: with 40 x 20 stretched to 80 x 40 the picture starts at (60, 30), the
// offset (5, 4) doubles to (10, 8), and the part runs from (70, 38) to (110, 58).
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonRegions,
    ::testing::Values(
        Pose{.name = "OneBoneWithItsSlotColour",
             .bones = R"([{"name": "root", "x": 10, "y": 5}])",
             .slots = R"([{"name": "S", "bone": "root", "color": "ff8040ff", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png",
                          {10, 20, 40, 20},
                          0,
                          {{{90, 45}, {130, 45}, {130, 65}, {90, 65}}},
                          {255, 128, 64, 255}}}},
        Pose{.name = "RotatedBoneWithARotatedChild",
             .bones = R"([{"name": "root", "x": 5, "rotation": 90},
                          {"name": "arm", "parent": "root", "x": 10, "rotation": 90}])",
             .slots = R"([{"name": "S", "bone": "arm", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {10, 20, 40, 20}, 0, {{{125, 70}, {85, 70}, {85, 50}, {125, 50}}}}}},
        Pose{.name = "ScaledBoneScalesItsChild",
             .bones = R"([{"name": "root", "scaleX": 2, "scaleY": 0.5},
                          {"name": "arm", "parent": "root", "x": 10, "y": 20}])",
             .slots = R"([{"name": "S", "bone": "arm", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {10, 20, 40, 20}, 0, {{{80, 55}, {160, 55}, {160, 65}, {80, 65}}}}}},
        Pose{.name = "RotatedAttachment",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"x": 10, "rotation": 90, "width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {10, 20, 40, 20}, 0, {{{120, 30}, {120, 70}, {100, 70}, {100, 30}}}}}},
        Pose{.name = "AttachmentScaledThenRotated",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"x": 10, "rotation": 90, "scaleX": 0.5, "scaleY": 2,
                                          "width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {10, 20, 40, 20}, 0, {{{130, 40}, {130, 60}, {90, 60}, {90, 40}}}}}},
        Pose{.name = "QuarterTurnedRegionLiesAcrossThePage",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "turned"}])",
             .skin = R"({"S": {"turned": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {100, 0, 20, 40}, 90, {{{80, 40}, {120, 40}, {120, 60}, {80, 60}}}}}},
        Pose{.name = "HalfTurnedRegionKeepsItsShape",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "upsideDown"}])",
             .skin = R"({"S": {"upsideDown": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {150, 0, 40, 20}, 180, {{{80, 40}, {120, 40}, {120, 60}, {80, 60}}}}}},
        Pose{.name = "TrimmedRegionKeepsItsPlaceInThePicture",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "trimmed"}])",
             .skin = R"({"S": {"trimmed": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {0, 100, 20, 10}, 0, {{{85, 44}, {105, 44}, {105, 54}, {85, 54}}}}}},
        Pose{.name = "TrimmedRegionStretchedWithItsPicture",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "attachment": "trimmed"}])",
             .skin = R"({"S": {"trimmed": {"width": 80, "height": 40}}})",
             .regions = {{"Parts.png", {0, 100, 20, 10}, 0, {{{70, 38}, {110, 38}, {110, 58}, {70, 58}}}}}},
        Pose{.name = "SlotsInDrawingOrderOnTheirPages",
             .bones = kRoot,
             .slots = kBackAndFront,
             .skin = kBackAndFrontSkin,
             .regions = {kSquareOnRoot, kSparkBesideRoot}},
        Pose{.name = "SlotAtAlphaZeroLeftOut",
             .bones = kRoot,
             .slots = kBackAndFront,
             .skin = kBackAndFrontSkin,
             .regions = {kSparkBesideRoot},
             .fadedSlot = "Back",
             .alpha = 0},
        Pose{.name = "AlphaTheGameSet",
             .bones = kRoot,
             .slots = R"([{"name": "S", "bone": "root", "color": "ffffff20", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png",
                          {10, 20, 40, 20},
                          0,
                          {{{80, 40}, {120, 40}, {120, 60}, {80, 60}}},
                          {255, 255, 255, 128}}},
             .fadedSlot = "S",
             .alpha = 0.5f},
        Pose{.name = "OnlyRegionAttachmentsFoundInTheAtlas",
             .bones = kRoot,
             .slots = R"([{"name": "Ghost", "bone": "root", "attachment": "ghost"},
                          {"name": "Mesh", "bone": "root", "attachment": "m"},
                          {"name": "Bare", "bone": "root"},
                          {"name": "Unskinned", "bone": "root", "attachment": "nothing"},
                          {"name": "Real", "bone": "root", "attachment": "face"}])",
             .skin = R"({"Ghost": {"ghost": {"width": 10, "height": 10}},
                         "Mesh": {"m": {"type": "mesh", "path": "square", "width": 40, "height": 20}},
                         "Real": {"face": {"path": "square", "width": 40, "height": 20}}})",
             .regions = {kSquareOnRoot}},
        Pose{.name = "NoRegionsInTheAtlas",
             .bones = kRoot,
             .slots = kBackAndFront,
             .skin = kBackAndFrontSkin,
             .regions = {},
             .atlas = kNoRegions},
        Pose{.name = "ReadAtHalfScale",
             .bones = R"([{"name": "root", "x": 10, "y": 5}])",
             .slots = R"([{"name": "S", "bone": "root", "attachment": "square"}])",
             .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
             .regions = {{"Parts.png", {10, 20, 40, 20}, 0, {{{45, 22.5f}, {65, 22.5f}, {65, 32.5f}, {45, 32.5f}}}}},
             .scale = 0.5f}),
    ByName());

// What the entries of the tracks play and how far, and where the 40 x 20 square on the "arm"
// bone (10 right of the root) then stands: (110, 50) at its centre unposed, 40 wide as the arm doubles it.
struct Played {
    const char* name;
    // The animations of the data; each played on the track of its position in `tracks`.
    const char* animations;
    // The position is the track number: {"turn", "quarter"} plays turn on track 0 and quarter on
    // track 1.
    std::vector<const char*> tracks;
    bool loop;
    // Passed to a single update, so a row can jump past whole loops.
    float seconds;
    std::array<Vec2, 4> corners;
    const char* drawn = "square";  // what the slot draws
    float delay = 0;               // before track 0's entry
};

class SkeletonAnimationPose : public SkeletonPose, public ::testing::WithParamInterface<Played> {};

// Translation is added to the setup pose and scale multiplies it. With keys (5, 7) at 1 s and (9,
// 0) at 2 s, where the missing y counts as 0, 1.5 s gives (7, 3.5) and moves the square's centre
// from (110, 50) to (117, 53.5). A scale key of 0.5 on the arm's scaleX of 2 leaves the square 20
// wide.
TEST_P(SkeletonAnimationPose, BonesFollowTheCurrentEntriesTimelines) {
    const Played& row = GetParam();
    std::string error;
    auto atlas = SkeletonAtlas::parse(kAtlas, error);
    ASSERT_TRUE(atlas) << error;
    // The arm's scaleX makes the 20 wide square 40 wide and the 40 wide spark 80 wide, so the two
    // differ in corners as well as in source. The slot's alpha of 80 hex is the 128 expected
    // below.
    const std::string json = std::string(R"({"skeleton": {"x": -100, "y": -50, "width": 200, "height": 200},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "scaleX": 2}],
        "slots": [{"name": "S", "bone": "arm", "color": "ffffff80", "attachment": "square"}],
        "skins": {"default": {"S": {"square": {"width": 20, "height": 20}, "spark": {"width": 40, "height": 20}}}},
        "animations": )") + row.animations + "}";
    const auto loaded = SkeletonData::parse(row.name, json, std::move(*atlas), 1);
    ASSERT_NE(loaded, nullptr);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(loaded);
    scene->addChild(skeleton);
    for (size_t track = 0; track < row.tracks.size(); ++track) {
        // Only track 0 can be delayed. An entry added to a track that has nothing yet waits out
        // its delay and leaves the bones in the setup pose meanwhile.
        if (track == 0 && row.delay > 0) {
            ASSERT_NE(skeleton->addAnimation(0, row.tracks[0], row.loop, row.delay), nullptr);
        } else {
            ASSERT_NE(skeleton->setAnimation(static_cast<int>(track), row.tracks[track], row.loop), nullptr);
        }
    }
    // The 1 s turn looped for 2.5 s ends at 0.5 s, angle 90. Without the loop, 3 s stays on the
    // last key, angle 180.
    skeleton->update(row.seconds);

    const auto regions = drawnRegions();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].source, (std::string(row.drawn) == "square" ? Rect{10, 20, 40, 20} : Rect{0, 0, 8, 8}));
    // The game's alpha holds whatever the animation does.
    EXPECT_EQ(regions[0].color.a, 128);
    // An attachment timeline changes what is drawn but not the slot, which still says square in
    // the row that draws spark.
    EXPECT_EQ(skeleton->getSlots()[0].attachment, "square");
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(regions[0].corners[k].x, row.corners[k].x, 1e-3) << "corner " << k;
        EXPECT_NEAR(regions[0].corners[k].y, row.corners[k].y, 1e-3) << "corner " << k;
    }
}

// Also expected before an attachment timeline's first key. Bone timelines differ: their first key
// already holds before its time.
constexpr std::array<Vec2, 4> kArmUnposed{{{90, 40}, {130, 40}, {130, 60}, {90, 60}}};
// The root turned a quarter counter-clockwise: the arm stands above it, its width upright.
constexpr std::array<Vec2, 4> kRootTurnedQuarter{{{110, 40}, {110, 80}, {90, 80}, {90, 40}}};
// Half a turn over 1 s, so 90 degrees at 0.5 s; the last key makes the animation 1 s long.
constexpr const char* kTurnRoot =
    R"({"turn": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}}}})";

// An attachment has already switched at exactly its key's time, here 0.5 s. Where two tracks turn
// the same bone, the higher one replaces the lower and does not add to it: 180 on track 0 and 90
// on track 1 give 90, not 270.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonAnimationPose,
    ::testing::Values(
        Played{"RotateInterpolatesBetweenKeys", kTurnRoot, {"turn"}, false, 0.5f, kRootTurnedQuarter},
        Played{"NonLoopingHoldsItsLastKey", kTurnRoot, {"turn"}, false, 3.0f,
               {{{110, 60}, {70, 60}, {70, 40}, {110, 40}}}},
        Played{"LoopingWraps", kTurnRoot, {"turn"}, true, 2.5f, kRootTurnedQuarter},
        Played{"WaitingOutItsDelayPosesNothing", kTurnRoot, {"turn"}, false, 0.5f, kArmUnposed, "square", 1.0f},
        Played{"BeforeTheFirstKeyTheFirstHolds",
               R"({"move": {"bones": {"arm": {"translate": [{"time": 1, "x": 5, "y": 7}, {"time": 2, "x": 9}]}}}})",
               {"move"}, false, 0.5f, {{{95, 47}, {135, 47}, {135, 67}, {95, 67}}}},
        Played{"TranslateAddsToTheSetupAndKeysComeInAnyOrder",
               R"({"move": {"bones": {"arm": {"translate": [{"time": 2, "x": 9}, {"time": 1, "x": 5, "y": 7}]}}}})",
               {"move"}, false, 1.5f, {{{97, 43.5f}, {137, 43.5f}, {137, 63.5f}, {97, 63.5f}}}},
        Played{"ScaleMultipliesTheSetup",
               R"({"grow": {"bones": {"arm": {"scale": [{"time": 0, "x": 0.5, "y": 2}, {"time": 1}]}}}})",
               {"grow"}, false, 0, {{{100, 30}, {120, 30}, {120, 70}, {100, 70}}}},
        Played{"AttachmentSwitchesAtItsKey",
               R"({"spark": {"slots": {"S": {"attachment": [{"time": 0.5, "name": "spark"}]}}}})", {"spark"}, false,
               0.5f, {{{70, 40}, {150, 40}, {150, 60}, {70, 60}}}, "spark"},
        Played{"AttachmentHeldBeforeItsFirstKey",
               R"({"spark": {"slots": {"S": {"attachment": [{"time": 0.5, "name": "spark"}]}}}})", {"spark"}, false,
               0.25f, kArmUnposed},
        Played{"AHigherTrackWinsOnTheSameBone",
               R"({"turn": {"bones": {"root": {"rotate": [{"time": 0, "angle": 180}]}}},
                   "quarter": {"bones": {"root": {"rotate": [{"time": 0, "angle": 90}]}}}})",
               {"turn", "quarter"}, false, 0, kRootTurnedQuarter}),
    ByName());

// Regions are measured from the corner of the bounds box, so the command's world transform has to
// bring node point (100, 50), the root, to the node's position. The square's corner (80, 40) is 20
// left of the root and 10 below it; at scale 2 that is 40 and 20, which gives (260, 380) in the
// world and (340, 420) for the opposite corner.
TEST_F(SkeletonPose, CornersFollowTheNodeFromWhereItsRootStands) {
    const auto loaded = data(Pose{.name = "Moved",
                                  .bones = kRoot,
                                  .slots = R"([{"name": "S", "bone": "root", "attachment": "square"}])",
                                  .skin = R"({"S": {"square": {"width": 40, "height": 20}}})",
                                  .regions = {}});
    ASSERT_NE(loaded, nullptr);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(loaded);
    scene->addChild(skeleton);
    skeleton->setPosition(300, 400);
    skeleton->setScale(2);

    // Held in a local because drawn points into it until the end of the test.
    const DrawList list = director.drawNow();
    const DrawCommand* drawn = nullptr;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Skeleton) drawn = &c;
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->skeleton->regions.size(), 1u);
    const Vec2 bottomLeft = drawn->world.apply(drawn->skeleton->regions[0].corners[0]);
    const Vec2 topRight = drawn->world.apply(drawn->skeleton->regions[0].corners[2]);
    EXPECT_NEAR(bottomLeft.x, 300 - 2 * 20, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 400 - 2 * 10, 1e-3);
    EXPECT_NEAR(topRight.x, 300 + 2 * 20, 1e-3);
    EXPECT_NEAR(topRight.y, 400 + 2 * 10, 1e-3);
}

}  // namespace
