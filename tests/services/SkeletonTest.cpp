/*
 * Exercises the skeleton classes from file to frame: reading skeleton JSON and atlas text, failing
 * with a single log line, running animation entries on tracks, and what the node hands to the draw
 * list. The fixture writes its files to a temporary folder, points the director's asset paths
 * there and collects log lines, which many tests count or expect to be empty. Time moves in two
 * ways: the frame driver runs the director, and so reaches a node only once it is in the running
 * scene, while a direct update call moves one node by an exact amount.
 */
#include "engine/core/AssetManifest.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/services/SkeletonAnimation.h"
#include "engine/services/SkeletonAtlas.h"
#include "engine/services/SkeletonData.h"
#include "engine/services/TrackEntry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include "support/TestSupport.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Unit of the timing tolerances below: an entry can come due between two frames, so its start is
// seen only to within a frame or so.
constexpr double kFrame = 1.0 / 60.0;

using testsupport::ByName;
using testsupport::PrintTo;

// --- files the tests write ----------------------------------------------------------------------

// Animation durations: Tap 1.0, Idle 2.0, Blink 0.75, Empty 0, listed out of alphabetical order.
constexpr const char* kBonesAndSlots = R"(
  "skeleton": {"hash": "h", "images": "./images/", "x": -50, "y": -4, "width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "x": 10, "y": 80, "rotation": 90, "scaleX": 1.5, "length": 40}
  ],
  "slots": [
    {"name": "Body", "bone": "hip", "attachment": "body"},
    {"name": "Hair", "bone": "hip", "color": "ffffff80", "attachment": "hair"},
    {"name": "Shadow", "bone": "root"}
  ],)";

// The latest key of an animation sets its length, whatever timeline holds it. Tap's rotation ends
// at 0.5 but its translation has a key at 1.0; Idle's colour stops at 0.25 but its attachment key
// is at 2.0; Blink's event at 0.75 comes after its draw order key at 0.4.
constexpr const char* kAnimations = R"(
  "animations": {
    "Tap": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}],
                              "translate": [{"time": 1.0, "x": 1, "y": 2}]}}},
    "Idle": {"slots": {"Hair": {"color": [{"time": 0.25, "color": "ffffffff"}],
                                "attachment": [{"time": 2.0, "name": null}]}}},
    "Blink": {"events": [{"time": 0.75, "name": "blink"}], "drawOrder": [{"time": 0.4}]},
    "Empty": {}
  })";

// Skins as an object keyed by skin name. The picture of "hair2" is given through "name" here and
// through "path" in the array form; both have to load as the path "hair_alt".
constexpr const char* kObjectSkins = R"(
  "skins": {"default": {
    "Body": {"body": {"x": 1, "y": 2, "width": 60, "height": 120}},
    "Hair": {"hair": {"width": 30, "height": 20}, "hair2": {"name": "hair_alt", "width": 31, "height": 21}}
  }},)";

// The same skin as a list entry that carries its own name and keeps the slots under "attachments".
constexpr const char* kArraySkins = R"(
  "skins": [{"name": "default", "attachments": {
    "Body": {"body": {"x": 1, "y": 2, "width": 60, "height": 120}},
    "Hair": {"hair": {"width": 30, "height": 20}, "hair2": {"path": "hair_alt", "width": 31, "height": 21}}
  }}],)";

// Joins the pieces by plain text. The bones and the skins each end in a comma and the animations
// do not, so a new skins text has to keep its trailing comma for the result to parse.
std::string skeletonJson(const char* skins) {
    return std::string("{") + kBonesAndSlots + skins + kAnimations + "}";
}

constexpr const char* kAtlas = R"(
Girl.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 2, 4
  size: 60, 120
  orig: 64, 124
  offset: 1, 3
  index: -1
hair
  rotate: true
  xy: 70, 4
  size: 30, 20
  orig: 30, 20
  offset: 0, 0
  index: 2
)";

// The same body and hair regions as in kAtlas, written with bounds, offsets and a rotation in
// degrees. Offsets hold the trim offset first and then the untrimmed size. The first page has no
// repeat setting, body has no index and hair has no offsets, so this text also covers the
// defaults.
constexpr const char* kNewerAtlas = R"(Girl.png
	size: 256, 128
	filter: Nearest, Linear
	pma: true
body
	bounds: 2, 4, 60, 120
	offsets: 1, 3, 64, 124
hair
	bounds: 70, 4, 30, 20
	rotate: 90
	index: 2

Extra.png
	size: 64, 64
	repeat: xy
spark
	bounds: 0, 0, 8, 8
)";

// --- fixture ------------------------------------------------------------------------------------

// A fresh asset folder, a director looking there with a running scene, and the log lines.
class SkeletonTest : public ::testing::Test {
protected:
    // The folder is emptied before use, so files left by an earlier run with the same process id
    // cannot leak in. The two Girl files are written for every test, including those that load
    // something else.
    SkeletonTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        director.getAssetPaths().setSearchPaths({root.string()});
        resetMissingAssetReports();
        // The callback holds this fixture's address, so it has to be removed before the fixture
        // goes away.
        sink = addLogSink([this](const std::string& l) { lines.push_back(l); });
        director.runWithScene(scene);
        write("Girl.json", skeletonJson(kObjectSkins));
        write("Girl.atlas", kAtlas);
    }
    ~SkeletonTest() override {
        // Comes first, so that no log line can reach the lines vector once it is being destroyed.
        removeLogSink(sink);
        // With an error code, remove_all reports a failure there and does not throw a
        // filesystem_error, which would end the program if it left a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded on the next line. Binary mode keeps line ends as written.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary) << text;
    }

    // Counts lines, not occurrences: a line that holds the text twice counts once.
    size_t linesContaining(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    // A girl on the running scene.
    SkeletonAnimation* girl() {
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Girl.json", "Girl.atlas");
        scene->addChild(s);
        return s;
    }

    // Per process and fixture, so that parallel runs do not share files.
    static fs::path freshRoot() {
        // Lives across fixtures, so the second test in one process gets the suffix 2 and a folder
        // of its own.
        static int fixtures = 0;
        return fs::temp_directory_path() /
               ("vantaloo-skeleton-" + std::to_string(::getpid()) + "-" + std::to_string(++fixtures));
    }

    // Set before the constructor body runs, which already needs the path.
    fs::path root = freshRoot();
    Director director;
    // Built from the director, so it has to be declared after it.
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    std::vector<std::string> lines;
    int sink = 0;
};

// --- data ---------------------------------------------------------------------------------------

struct SkinForm {
    const char* name;
    const char* skins;
};

class SkeletonDataForms : public SkeletonTest, public ::testing::WithParamInterface<SkinForm> {};

// Both skin forms run through the same expectations, so any difference in how they are read shows
// up as a failure of one row.
TEST_P(SkeletonDataForms, KeepsBoundsBonesSlotsSkinsAndAnimationsInFileOrder) {
    write("Form.json", skeletonJson(GetParam().skins));
    const auto data = SkeletonData::load("Form.json", "Girl.atlas", 1);
    ASSERT_NE(data, nullptr);
    // A good file loads without a word in the log.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(data->getName(), "Form.json");
    EXPECT_EQ(data->getBounds(), (Rect{-50, -4, 100, 200}));

    ASSERT_EQ(data->getBones().size(), 2u);
    const BoneData& hip = data->getBones()[1];
    // Parents are indexes into the bone list, and -1 marks a bone that has none.
    EXPECT_EQ(hip.parent, 0);
    EXPECT_EQ(data->getBones()[0].parent, -1);
    EXPECT_FLOAT_EQ(hip.x, 10);
    EXPECT_FLOAT_EQ(hip.y, 80);
    EXPECT_FLOAT_EQ(hip.rotation, 90);
    EXPECT_FLOAT_EQ(hip.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(hip.scaleY, 1);
    EXPECT_FLOAT_EQ(hip.length, 40);

    std::vector<std::string> slots;
    // Folds each slot into name@bone:attachment, so one comparison covers order, bone index and
    // attachment. Shadow names no attachment and ends in an empty string.
    for (const SlotData& s : data->getSlots())
        slots.push_back(s.name + "@" + std::to_string(s.bone) + ":" + s.attachment);
    EXPECT_EQ(slots, (std::vector<std::string>{"Body@1:body", "Hair@1:hair", "Shadow@0:"}));
    // A slot without a colour in the file gets the default SlotColor; Hair's last two digits, 80
    // hex, become 128/255.
    EXPECT_EQ(data->findSlot("Body")->color, SlotColor{});
    EXPECT_FLOAT_EQ(data->findSlot("Hair")->color.a, 128.0f / 255.0f);

    const SkinData* skin = data->findSkin("default");
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->attachments.size(), 3u);
    const SkinAttachment* body = skin->findAttachment(data->findSlotIndex("Body"), "body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ((Rect{body->x, body->y, body->width, body->height}), (Rect{1, 2, 60, 120}));
    // Looked up by the name the slot uses, "hair2", although the picture behind it is "hair_alt".
    // No type is given in the file, so it becomes "region".
    const SkinAttachment* alt = skin->findAttachment(data->findSlotIndex("Hair"), "hair2");
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->path, "hair_alt");
    EXPECT_EQ(alt->type, "region");
    // The lookup needs slot and name to match: "hair" exists, but only under the Hair slot.
    EXPECT_EQ(skin->findAttachment(data->findSlotIndex("Body"), "hair"), nullptr);

    std::vector<std::pair<std::string, float>> animations;
    for (const AnimationData& a : data->getAnimations()) animations.emplace_back(a.name, a.duration);
    EXPECT_EQ(animations, (std::vector<std::pair<std::string, float>>{
                              {"Tap", 1.0f}, {"Idle", 2.0f}, {"Blink", 0.75f}, {"Empty", 0.0f}}));
}

INSTANTIATE_TEST_SUITE_P(Skins, SkeletonDataForms,
                         ::testing::Values(SkinForm{"ObjectForm", kObjectSkins}, SkinForm{"ArrayForm", kArraySkins}),
                         ByName());

// Keys are found however deep they lie, as in Deform, where the list sits four levels down. A key
// without a time adds nothing to the length, so NoTimes lasts 0, and Later takes 3 from its bone
// over 0.5 from its event.
TEST_F(SkeletonTest, DurationIsTheLastKeyOfAnyTimelineNestedOrNot) {
    write("Nested.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "S", "bone": "root"}],
        "animations": {
          "Deform": {"deform": {"default": {"S": {"m": [{"vertices": [1, 2]}, {"time": 1.25}]}}}},
          "NoTimes": {"bones": {"root": {"rotate": [{"angle": 5}]}}},
          "Later": {"bones": {"root": {"rotate": [{"time": 3}]}}, "events": [{"time": 0.5}]}
        }})");
    const auto data = SkeletonData::load("Nested.json", "Girl.atlas", 1);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("Deform")->duration, 1.25f);
    EXPECT_FLOAT_EQ(data->findAnimation("NoTimes")->duration, 0.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("Later")->duration, 3.0f);
}

// At 0.5 the hip goes from (10, 80) with length 40 to (5, 40) with length 20, while its rotation
// of 90 and scaleX of 1.5 stay. The attachment's place and size shrink the same way, and
// durations, being times, do not change.
TEST_F(SkeletonTest, ScaleMultipliesLengthsButNotAnglesOrFactors) {
    const auto data = SkeletonData::load("Girl.json", "Girl.atlas", 0.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getBounds(), (Rect{-25, -2, 50, 100}));
    const BoneData* hip = data->findBone("hip");
    EXPECT_EQ((std::vector<float>{hip->x, hip->y, hip->length, hip->rotation, hip->scaleX}),
              (std::vector<float>{5, 40, 20, 90, 1.5f}));
    const SkinAttachment* body = data->findSkin("default")->findAttachment(data->findSlotIndex("Body"), "body");
    EXPECT_EQ((Rect{body->x, body->y, body->width, body->height}), (Rect{0.5f, 1, 30, 60}));
    EXPECT_FLOAT_EQ(data->findAnimation("Idle")->duration, 2.0f);
}

// --- atlas --------------------------------------------------------------------------------------

struct AtlasForm {
    const char* name;
    const char* text;
    size_t pages;
    // The only setting of the first page that differs between the two texts.
    const char* minFilter;
};

// Needs no files, director or log, so it stands on the plain gtest base.
class SkeletonAtlasForms : public ::testing::TestWithParam<AtlasForm> {};

TEST_P(SkeletonAtlasForms, ReadsPagesAndRegions) {
    std::string error;
    const auto atlas = SkeletonAtlas::parse(GetParam().text, error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->getPages().size(), GetParam().pages);
    // Where the newer text is silent the defaults have to match the classic one: repeat is "none"
    // and, further down, body's index is -1.
    const AtlasPage& girl = atlas->getPages()[0];
    EXPECT_EQ(girl.name, "Girl.png");
    EXPECT_EQ(girl.size, (Size{256, 128}));
    EXPECT_EQ(girl.minFilter, GetParam().minFilter);
    EXPECT_EQ(girl.magFilter, "Linear");
    EXPECT_EQ(girl.repeat, "none");

    const AtlasRegion* body = atlas->findRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->page, 0u);
    EXPECT_EQ(body->bounds, (Rect{2, 4, 60, 120}));
    EXPECT_EQ(body->original, (Size{64, 124}));
    EXPECT_EQ(body->offset, (Vec2{1, 3}));
    EXPECT_EQ(body->degrees, 0);
    EXPECT_EQ(body->index, -1);

    const AtlasRegion* hair = atlas->findRegion("hair");
    ASSERT_NE(hair, nullptr);
    // The bounds keep the upright size of 30 x 20 even though the region is turned by 90 degrees;
    // swapping width and height is left to whoever reads the page. "rotate: true" and "rotate: 90"
    // mean the same.
    EXPECT_EQ(hair->bounds, (Rect{70, 4, 30, 20}));
    EXPECT_EQ(hair->original, (Size{30, 20}));
    EXPECT_EQ(hair->degrees, 90);
    EXPECT_EQ(hair->index, 2);
    EXPECT_EQ(atlas->findRegion("nope"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, SkeletonAtlasForms,
                         ::testing::Values(AtlasForm{"Classic", kAtlas, 1, "Linear"},
                                           AtlasForm{"Newer", kNewerAtlas, 2, "Nearest"}),
                         ByName());

TEST(SkeletonAtlasPages, RegionsBelongToThePageAboveThem) {
    std::string error;
    const auto atlas = SkeletonAtlas::parse(kNewerAtlas, error);
    ASSERT_TRUE(atlas) << error;
    const AtlasRegion* spark = atlas->findRegion("spark");
    ASSERT_NE(spark, nullptr);
    // A region stores its page as an index into getPages(), so spark, listed under the second
    // page, leads to Extra.png.
    EXPECT_EQ(atlas->getPages()[spark->page].name, "Extra.png");
    EXPECT_EQ(atlas->getPages()[spark->page].repeat, "xy");
    EXPECT_EQ(spark->original, (Size{8, 8}));  // untrimmed: its own size
}

struct BadAtlas {
    const char* name;
    const char* text;
    // Part of the expected message; the test searches for it and does not compare the whole text.
    const char* error;
};

class SkeletonAtlasErrors : public ::testing::TestWithParam<BadAtlas> {};

// A parse that fails gives an empty result and puts the reason into the error string, with the
// line where it stopped if there is one.
TEST_P(SkeletonAtlasErrors, SayWhatAndWhere) {
    std::string error;
    EXPECT_FALSE(SkeletonAtlas::parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonAtlasErrors,
    ::testing::Values(BadAtlas{"Empty", "\n\n", "no pages"},
                      BadAtlas{"SettingFirst", "size: 2,2\nGirl.png\n", "line 1: a setting before any page name"},
                      BadAtlas{"BadNumber", "Girl.png\nsize: 2,2\nbody\n  xy: 1, two\n", "line 4: bad \"xy\" value"},
                      BadAtlas{"BadRotation", "Girl.png\nbody\n  rotate: 45\n", "line 3: bad \"rotate\" value"},
                      BadAtlas{"ShortBounds", "Girl.png\nbody\n  bounds: 1, 2, 3\n", "line 3: bad \"bounds\" value"}),
    ByName());

// --- load failures ------------------------------------------------------------------------------

struct LoadFailure {
    const char* name;
    const char* json;   // written as Bad.json when not null
    const char* atlas;  // written as Bad.atlas when not null
    // Loaded into the director's manifest before the skeleton. A file listed there but absent from
    // the folder gives another message than one known nowhere.
    const char* manifest;
    float scale;
    const char* line;  // what the one log line says
};

class SkeletonLoadFailures : public SkeletonTest, public ::testing::WithParamInterface<LoadFailure> {};

// Loads the same bad pair twice: once directly, where the result is null, and once through the
// node, which is created all the same but has no data and no size. Calls on that node have to be
// harmless, so game code can go on after a failed load.
TEST_P(SkeletonLoadFailures, LogOneLineAndGiveAnEmptyNode) {
    const LoadFailure& row = GetParam();
    // A null text leaves the file unwritten, and as the folder is fresh, it is then missing.
    if (row.json) write("Bad.json", row.json);
    if (row.atlas) write("Bad.atlas", row.atlas);
    director.getAssetManifest().loadFromString(row.manifest);
    lines.clear();

    EXPECT_EQ(SkeletonData::load("Bad.json", "Bad.atlas", row.scale), nullptr);
    // Fatal, because the next check reads the first line; it also catches a failure that is
    // reported twice.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_NE(lines[0].find(row.line), std::string::npos) << lines[0];

    SkeletonAnimation* empty = SkeletonAnimation::createWithJsonFile("Bad.json", "Bad.atlas", row.scale);
    ASSERT_NE(empty, nullptr);
    scene->addChild(empty);
    EXPECT_EQ(empty->getContentSize(), Size{});
    EXPECT_EQ(empty->getSkeletonData(), nullptr);
    // Creating the node logged the load failure again; only what the calls below say should be
    // counted.
    lines.clear();
    EXPECT_EQ(empty->setAnimation(0, "Tap", true), nullptr);
    EXPECT_EQ(empty->addAnimation(0, "Tap", true), nullptr);
    EXPECT_EQ(empty->findSlot("Body"), nullptr);
    EXPECT_EQ(empty->getCurrent(), nullptr);
    empty->clearTracks();
    // The five calls above leave three such lines between them.
    EXPECT_EQ(linesContaining("without skeleton data ignores"), 3u);
    // Draws the scene with the empty node in it: the node must survive the frames and add no
    // skeleton command.
    driver.step(2);
    const auto& commands = director.getDrawList().commands();
    EXPECT_TRUE(std::none_of(commands.begin(), commands.end(),
                             [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Skeleton; }));
}

constexpr const char* kNoManifest = "{}";
// Names both files, so the rows with a missing file can use it for either one.
constexpr const char* kManifest = R"({"skeletons": {"Bad.json": {"atlas": "Bad.atlas", "bounds": [0, 0, 1, 1]}}})";
// The smallest atlas these rows need: one page with one region.
constexpr const char* kGoodAtlas = "Bad.png\nsize: 4,4\nregion\n  xy: 0, 0\n  size: 4, 4\n";

// Each row breaks one thing and leaves the rest good, so the single line can only come from that.
// The messages give the place with indexes from 0: bones[1].parent is the second bone. A parent
// has to stand earlier in the list, and timelines and skins may only name bones and slots that
// exist. "{}" is enough as a skeleton in the rows that test the atlas or the scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonLoadFailures,
    ::testing::Values(
        LoadFailure{"JsonNowhere", nullptr, kGoodAtlas, kNoManifest, 1, "missing asset \"Bad.json\""},
        LoadFailure{"AtlasNowhere", "{}", nullptr, kNoManifest, 1, "missing asset \"Bad.atlas\""},
        LoadFailure{"JsonOnlyInManifest", nullptr, kGoodAtlas, kManifest, 1,
                    "skeleton file \"Bad.json\" is not in the asset paths"},
        LoadFailure{"AtlasOnlyInManifest", "{}", nullptr, kManifest, 1,
                    "skeleton atlas \"Bad.atlas\" is not in the asset paths"},
        LoadFailure{"NotJson", "{\"bones\": [", kGoodAtlas, kNoManifest, 1,
                    "skeleton \"Bad.json\" is not a JSON object"},
        LoadFailure{"JsonArray", "[]", kGoodAtlas, kNoManifest, 1, "skeleton \"Bad.json\" is not a JSON object"},
        LoadFailure{"UnknownParent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "ghost"}]})", kGoodAtlas,
                    kNoManifest, 1, "malformed: bones[1].parent \"ghost\" is not an earlier bone"},
        LoadFailure{"UnknownBone", R"({"bones": [{"name": "root"}], "slots": [{"name": "S", "bone": "arm"}]})",
                    kGoodAtlas, kNoManifest, 1, "malformed: slots[0].bone \"arm\" is not a bone"},
        LoadFailure{"TimelineOfNoBone", R"({"bones": [{"name": "root"}],
                    "animations": {"Tap": {"bones": {"arm": {"rotate": [{"time": 1, "angle": 5}]}}}}})",
                    kGoodAtlas, kNoManifest, 1, "malformed: animation \"Tap\" names no bone \"arm\""},
        LoadFailure{"TimelineOfNoSlot", R"({"animations": {"Tap": {"slots": {"S": {"attachment": []}}}}})",
                    kGoodAtlas, kNoManifest, 1, "malformed: animation \"Tap\" names no slot \"S\""},
        LoadFailure{"KeysNotAList", R"({"bones": [{"name": "root"}],
                    "animations": {"Tap": {"bones": {"root": {"scale": {"time": 1}}}}}})",
                    kGoodAtlas, kNoManifest, 1, "malformed: animation \"Tap\".root.scale is not an array"},
        LoadFailure{"TextForNumber", R"({"bones": [{"name": "root", "x": "ten"}]})", kGoodAtlas, kNoManifest, 1,
                    "malformed: bones[0].x is not a number"},
        LoadFailure{"BadColour",
                    R"({"bones": [{"name": "root"}], "slots": [{"name": "S", "bone": "root", "color": "fffz"}]})",
                    kGoodAtlas, kNoManifest, 1, "malformed: slots[0].color is not an RRGGBBAA colour"},
        LoadFailure{"SkinOfNoSlot", R"({"skins": {"default": {"Nope": {"a": {}}}}})", kGoodAtlas, kNoManifest, 1,
                    "malformed: skin \"default\" names no slot \"Nope\""},
        LoadFailure{"TextTime", R"({"animations": {"A": {"events": [{"time": "late"}]}}})", kGoodAtlas, kNoManifest, 1,
                    "malformed: animation \"A\".time is not a number"},
        LoadFailure{"BadAtlas", "{}", "xy: 1, 2\n", kNoManifest, 1,
                    "skeleton atlas \"Bad.atlas\" is malformed: line 1"},
        LoadFailure{"ZeroScale", "{}", kGoodAtlas, kNoManifest, 0, "the scale must be positive"}),
    ByName());

// --- tracks -------------------------------------------------------------------------------------

// When an entry queued with addAnimation starts, in seconds after the first entry was set.
struct QueueTiming {
    const char* name;
    // With null the queued entry is the first on its track, and start counts from the moment of
    // the add.
    const char* first;  // set on track 0 before the add, or null for an empty track
    bool firstLoops;
    double playedBeforeAdd;
    float delay;
    // The start the entry has to show, checked from just before to just after.
    double start;
};

class SkeletonQueue : public SkeletonTest, public ::testing::WithParamInterface<QueueTiming> {};

// Queues Blink behind a first entry and looks at the track twice, three frames before the due time
// and three frames after it. For AfterNonLoopingAtItsEnd, due at 1.0, that is at 0.95, where Tap
// must still be current, and at 1.05, where Blink must be.
TEST_P(SkeletonQueue, QueuedEntryStartsWhenDue) {
    const QueueTiming& row = GetParam();
    SkeletonAnimation* s = girl();
    driver.step();  // the node's update runs from the frame after it was scheduled
    TrackEntry* first = row.first ? s->setAnimation(0, row.first, row.firstLoops) : nullptr;
    const double t0 = driver.now();
    driver.advance(row.playedBeforeAdd);
    TrackEntry* queued = s->addAnimation(0, "Blink", false, row.delay);
    ASSERT_NE(queued, nullptr);
    // Adding does not switch by itself: the first entry stays current even if it has already
    // finished, and the new one hangs on its next pointer. On an empty track the new entry becomes
    // current at once and waits out its delay there.
    if (first) {
        EXPECT_EQ(s->getCurrent(0), first);
        EXPECT_EQ(first->next, queued);
    } else {
        EXPECT_EQ(s->getCurrent(0), queued);
    }

    const double margin = 3 * kFrame;
    // Skips the early look when the start is less than the margin away, since the driver would be
    // asked for a time already past.
    if (row.start - margin > row.playedBeforeAdd) {
        driver.runUntil(t0 + row.start - margin);
        EXPECT_EQ(s->getCurrent(0), first ? first : queued);
        EXPECT_FLOAT_EQ(queued->trackTime, 0.0f);
    }
    driver.runUntil(t0 + row.start + margin);
    ASSERT_EQ(s->getCurrent(0), queued);
    EXPECT_EQ(s->getCurrent(0)->getAnimationName(), "Blink");
    // The entry's own time has to match the time since it was due. For
    // AfterFinishedNonLoopingAtOnce that is counted from the add at 1.5, not from Tap's end at
    // 1.0, so the idle half second is not made up.
    EXPECT_NEAR(queued->trackTime, driver.now() - t0 - row.start, 1.5 * kFrame);
    EXPECT_EQ(queued->next, nullptr);
}

// A positive delay counts from the previous entry's start, even in the middle of a loop. Zero or
// less counts from its end: -0.25 after the 1 s Tap starts at 0.75. For a looping entry the end is
// that of the running cycle, so the 2 s Idle with an add at 2.5 hands over at 4.0.
INSTANTIATE_TEST_SUITE_P(Cases, SkeletonQueue,
                         ::testing::Values(QueueTiming{"AfterNonLoopingAtItsEnd", "Tap", false, 0.2, 0, 1.0},
                                           QueueTiming{"AfterFinishedNonLoopingAtOnce", "Tap", false, 1.5, 0, 1.5},
                                           QueueTiming{"AfterLoopingWhenItsCycleEnds", "Idle", true, 0.5, 0, 2.0},
                                           QueueTiming{"AfterLoopingInALaterCycle", "Idle", true, 2.5, 0, 4.0},
                                           QueueTiming{"NonLoopingIdleStillEndsFirst", "Idle", false, 0.5, 0, 2.0},
                                           QueueTiming{"DelayCountsFromThePreviousStart", "Tap", false, 0, 0.5f, 0.5},
                                           QueueTiming{"DelayBeyondThePreviousEnd", "Tap", false, 0, 1.5f, 1.5},
                                           QueueTiming{"DelayAfterLoopingMidCycle", "Idle", true, 0, 0.5f, 0.5},
                                           QueueTiming{"NegativeDelayBeforeTheEnd", "Tap", false, 0, -0.25f, 0.75},
                                           QueueTiming{"EmptyTrackAfterItsDelay", nullptr, false, 0, 0.5f, 0.5},
                                           QueueTiming{"EmptyTrackAtOnce", nullptr, false, 0, 0, 0}),
                         ByName());

// Tap is 1 s long: after 0.5 s it is not complete, after 1.5 s it is, and its animation time stays
// at 1.0 although the entry remains current. A looping entry counts as complete after its first
// cycle, and its animation time wraps: 2.5 s into the 2 s Idle is 0.5.
TEST_F(SkeletonTest, NonLoopingEntryWithNothingQueuedStaysCurrentAndComplete) {
    SkeletonAnimation* s = girl();
    TrackEntry* tap = s->setAnimation(0, "Tap", false);
    driver.advance(0.5);
    EXPECT_FALSE(tap->isComplete());
    driver.advance(1.0);
    ASSERT_EQ(s->getCurrent(0), tap);
    EXPECT_TRUE(tap->isComplete());
    EXPECT_FLOAT_EQ(tap->getAnimationTime(), 1.0f);
    EXPECT_EQ(tap->next, nullptr);

    TrackEntry* idle = s->setAnimation(0, "Idle", true);
    driver.advance(2.5);
    EXPECT_EQ(s->getCurrent(0), idle);
    EXPECT_TRUE(idle->isComplete());  // one cycle done, still looping
    EXPECT_NEAR(idle->getAnimationTime(), idle->trackTime - 2.0f, 1e-4);
}

TEST_F(SkeletonTest, OneStepCanPassSeveralEntriesAndCarriesTheRest) {
    SkeletonAnimation* s = girl();
    TrackEntry* tap = s->setAnimation(0, "Tap", false);
    TrackEntry* empty = s->addAnimation(0, "Empty", false);
    TrackEntry* idle = s->addAnimation(0, "Idle", true);
    EXPECT_EQ(tap->next, empty);
    EXPECT_EQ(empty->next, idle);
    EXPECT_EQ(idle->next, nullptr);
    EXPECT_FLOAT_EQ(idle->delay, 0.0f);  // after a zero-length entry: at once
    // Calls update directly to get an exact step: 1.0 goes to Tap, nothing to Empty, and 0.25 is
    // left for Idle.
    s->update(1.25f);
    EXPECT_EQ(s->getCurrent(0), idle);
    EXPECT_FLOAT_EQ(idle->trackTime, 0.25f);  // the time past Tap's end carries over

    // Track 1 was never used, so tracks need not be filled in order.
    TrackEntry* waiting = s->addAnimation(2, "Tap", false, 0.5f);
    s->update(0.75f);
    EXPECT_FLOAT_EQ(waiting->trackTime, 0.25f);  // so does the time past a delay
}

// The entry's delay field holds the wait since the previous start, after the rule for zero is
// applied. A delay of 0 behind the 1 s Tap is therefore stored as 1.0, and the caller learns of
// the replaced value only from the log.
TEST_F(SkeletonTest, NonFiniteDelayCountsAsZero) {
    SkeletonAnimation* s = girl();
    s->setAnimation(0, "Tap", false);
    TrackEntry* queued = s->addAnimation(0, "Blink", false, std::numeric_limits<float>::quiet_NaN());
    ASSERT_NE(queued, nullptr);
    EXPECT_FLOAT_EQ(queued->delay, 1.0f);  // at Tap's end, as a delay of 0
    EXPECT_EQ(linesContaining("addAnimation(\"Blink\") with delay nan; 0 used"), 1u);
}

TEST_F(SkeletonTest, SetReplacesTheCurrentAndDropsTheQueue) {
    SkeletonAnimation* s = girl();
    s->setAnimation(0, "Tap", false);
    s->addAnimation(0, "Idle", true);
    s->addAnimation(0, "Blink", false);
    driver.advance(0.3);
    // Setting an animation drops the current entry and both queued ones, so the pointers from the
    // calls above are not used again.
    TrackEntry* blink = s->setAnimation(0, "Blink", true);
    EXPECT_EQ(s->getCurrent(0), blink);
    EXPECT_EQ(blink->next, nullptr);
    EXPECT_TRUE(blink->loop);
    EXPECT_FLOAT_EQ(blink->trackTime, 0.0f);
    EXPECT_EQ(blink->trackIndex, 0);
}

TEST_F(SkeletonTest, TracksRunSideBySideAndClearOneOrAll) {
    SkeletonAnimation* s = girl();
    TrackEntry* idle = s->setAnimation(0, "Idle", true);
    TrackEntry* run = s->setAnimation(1, "Tap", false);
    s->addAnimation(1, "Blink", false);
    // The bounds of 0.4 leave room for the first frames, before the new node is updated.
    driver.advance(0.5);
    EXPECT_GT(idle->trackTime, 0.4f);
    EXPECT_GT(run->trackTime, 0.4f);

    // Tap is playing with Blink queued behind it; the track ends up empty, so clearing does not
    // move on to the queued entry.
    s->clearTrack(1);
    EXPECT_EQ(s->getCurrent(1), nullptr);
    EXPECT_EQ(s->getCurrent(0), idle);
    s->setAnimation(1, "Tap", false);
    s->clearTracks();
    EXPECT_EQ(s->getCurrent(0), nullptr);
    EXPECT_EQ(s->getCurrent(1), nullptr);
    // Asking for a track that was never used gives null and, as the last check shows, logs
    // nothing.
    EXPECT_EQ(s->getCurrent(7), nullptr);

    TrackEntry* queued = s->addAnimation(0, "Idle", true);  // a cleared track starts it at once
    EXPECT_EQ(s->getCurrent(0), queued);
    driver.advance(0.2);
    EXPECT_GT(queued->trackTime, 0.1f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SkeletonTest, TimeRunsOnlyWhileTheNodeRunsAndByItsTimeScale) {
    // Holds a reference of its own, because the node spends the first half second outside the
    // scene.
    const RefPtr<SkeletonAnimation> s = SkeletonAnimation::createWithJsonFile("Girl.json", "Girl.atlas");
    TrackEntry* idle = s->setAnimation(0, "Idle", true);
    driver.advance(0.5);
    EXPECT_FLOAT_EQ(idle->trackTime, 0.0f);  // not yet in the scene
    scene->addChild(s.get());
    driver.advance(0.5);
    // The base for the next measurement, so that the frames lost at the start do not count twice.
    const float running = idle->trackTime;
    EXPECT_NEAR(running, 0.5, 2 * kFrame);

    // At half speed one second of driver time moves the entry by 0.5.
    s->setTimeScale(0.5f);
    driver.advance(1.0);
    EXPECT_NEAR(idle->trackTime - running, 0.5, 2 * kFrame);
    // A negative scale is refused with a log line and the former 0.5 stays in force.
    s->setTimeScale(-1);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.5f);
    EXPECT_EQ(linesContaining("time scale -1 refused"), 1u);
}

struct BadCall {
    const char* name;
    // A plain function pointer, so the lambdas in the rows cannot capture anything; they report
    // through the reference whether the call gave null.
    void (*call)(SkeletonAnimation&, bool& returnedNull);
    const char* line;
};

class SkeletonBadCalls : public SkeletonTest, public ::testing::WithParamInterface<BadCall> {};

// Sets up a playing entry, a queued one and a changed slot, makes the bad call and checks that all
// three are as before. A call that is refused must not clear the track on its way out.
TEST_P(SkeletonBadCalls, LogAndKeepTheState) {
    SkeletonAnimation* s = girl();
    TrackEntry* tap = s->setAnimation(0, "Tap", false);
    TrackEntry* idle = s->addAnimation(0, "Idle", true);
    Slot* hair = s->findSlot("Hair");
    hair->color.a = 0.25f;
    lines.clear();

    bool returnedNull = false;
    GetParam().call(*s, returnedNull);
    EXPECT_TRUE(returnedNull);
    // The list was cleared just before the call, so this one line belongs to it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().line), std::string::npos) << lines[0];
    EXPECT_EQ(s->getCurrent(0), tap);
    EXPECT_EQ(tap->next, idle);
    EXPECT_EQ(idle->next, nullptr);
    EXPECT_FLOAT_EQ(s->findSlot("Hair")->color.a, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonBadCalls,
    ::testing::Values(BadCall{"SetUnknownAnimation",
                              [](SkeletonAnimation& s, bool& n) { n = s.setAnimation(0, "Dance", true) == nullptr; },
                              "skeleton \"Girl.json\" has no animation \"Dance\""},
                      BadCall{"AddUnknownAnimation",
                              [](SkeletonAnimation& s, bool& n) { n = s.addAnimation(0, "Dance", true, 1) == nullptr; },
                              "skeleton \"Girl.json\" has no animation \"Dance\""},
                      BadCall{"NegativeTrack",
                              [](SkeletonAnimation& s, bool& n) { n = s.setAnimation(-1, "Tap", true) == nullptr; },
                              "on track -1 ignored"},
                      BadCall{"UnknownSlot", [](SkeletonAnimation& s, bool& n) { n = s.findSlot("Tail") == nullptr; },
                              "skeleton \"Girl.json\" has no slot \"Tail\""}),
    ByName());

// --- slots and drawing --------------------------------------------------------------------------

const DrawCommand* skeletonCommand(const DrawList& list) {
    // The pointer leads into the list, so the caller has to keep the list for as long as it uses
    // the command. With several skeletons only the first is found, and null means there is none.
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Skeleton) return &c;
    return nullptr;
}

TEST_F(SkeletonTest, SlotAlphaIsKeptAsSetAndDrawnWithinZeroToOne) {
    SkeletonAnimation* s = girl();
    Slot* hair = s->findSlot("Hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->getName(), "Hair");
    EXPECT_EQ(hair->attachment, "hair");
    EXPECT_FLOAT_EQ(hair->color.a, 128.0f / 255.0f);  // from the setup pose

    // The slot keeps the number it was given, even outside the range, so a fade that overshoots
    // can read back its own value; only the drawn alpha is held between 0 and 1. For example -0.02
    // stays in the slot and draws as 0.
    const std::vector<std::pair<float, float>> setAndDrawn = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {-0.02f, 0}, {1.5f, 1}};
    for (const auto& [set, drawn] : setAndDrawn) {
        hair->color.a = set;
        EXPECT_FLOAT_EQ(s->findSlot("Hair")->color.a, set);
        const DrawList list = director.drawNow();
        const DrawCommand* c = skeletonCommand(list);
        ASSERT_NE(c, nullptr);
        // Hair is the second slot in the file.
        EXPECT_FLOAT_EQ(c->skeleton->slots[1].alpha, drawn) << "set " << set;
    }
}

TEST_F(SkeletonTest, StandsOnItsRootAndDrawsItsBoundsWithTrackZerosAnimationAndSlots) {
    SkeletonAnimation* s = girl();
    s->setPosition(300, 400);
    s->setScale(2);
    s->setOpacity(254);
    // A slot at alpha 0 still appears in the command's slot list, as the expected
    // "Body:body:0.000000" shows.
    s->findSlot("Body")->color.a = 0;
    s->setAnimation(1, "Tap", true);
    EXPECT_EQ(s->getContentSize(), (Size{100, 200}));
    // The bounds start 50 left of the root and 4 below it, so in the 100 x 200 box the root is at
    // 50/100 and 4/200.
    EXPECT_EQ(s->getAnchorPoint(), (Vec2{0.5f, 0.02f}));  // the root within the bounds box
    // The bounding box is what the skeleton covers around its root, scaled about the root.
    EXPECT_EQ(s->getBoundingBox(), (Rect{300 - 2 * 50, 400 - 2 * 4, 200, 400}));

    const DrawList list = director.drawNow();
    const DrawCommand* c = skeletonCommand(list);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->node, s);
    EXPECT_EQ(c->size, (Size{100, 200}));
    EXPECT_EQ(c->opacity, 254);
    // The command's origin is the bottom-left corner of the box and not the root, which puts it at
    // (200, 392) for a node at (300, 400) with scale 2.
    const Vec2 drawnAt = c->world.apply(Vec2{});
    EXPECT_NEAR(drawnAt.x, 300 - 2 * 50, 1e-3);
    EXPECT_NEAR(drawnAt.y, 400 - 2 * 4, 1e-3);
    // The bounds are given in skeleton units, so the node's scale does not appear in them.
    EXPECT_EQ(c->skeleton->bounds, (Rect{-50, -4, 100, 200}));
    EXPECT_EQ(c->skeleton->animation, "");  // track 1 is not track 0
    std::vector<std::string> slots;
    for (const auto& slot : c->skeleton->slots)
        slots.push_back(slot.name + ":" + slot.attachment + ":" + std::to_string(slot.alpha));
    EXPECT_EQ(slots, (std::vector<std::string>{"Body:body:0.000000", "Hair:hair:0.501961", "Shadow::1.000000"}));

    s->setAnimation(0, "Idle", true);
    // A second list next to the first, so both frames can be compared.
    const DrawList later = director.drawNow();
    const DrawCommand* after = skeletonCommand(later);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->skeleton->animation, "Idle");
    EXPECT_EQ(c->skeleton->animation, "");  // the earlier frame's drawing is its own
    EXPECT_NE(s->describe().find("skeleton=\"Girl.json\" animation=\"Idle\""), std::string::npos);
}

// A child stands in skeleton space: (x, y) from the root, scaled and turned with the skeleton,
// in the tree's geometry and in the drawing alike; the skeleton itself stays where it was drawn.
TEST_F(SkeletonTest, AChildIsPlacedFromTheRoot) {
    struct Case {
        const char* title;
        float scaleX, scaleY, rotation;
        // Node rotation runs clockwise: a quarter turn takes (281, -45) to (-45, -281), which from
        // (300, 400) is (255, 119).
        Vec2 expected;  // (300, 400) + the turned and scaled (281, -45)
    };
    const Case cases[] = {
        {"AsItComes", 1, 1, 0, {581, 355}},
        {"Scaled", 2, 0.5f, 0, {862, 377.5f}},
        {"TurnedAQuarter", 1, 1, 90, {255, 119}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SkeletonAnimation* s = girl();
        s->setPosition(300, 400);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        Sprite* label = Sprite::createWithTexture(Texture2D::create("label", "", {40, 20}, true));
        label->setPosition(281, -45);
        s->addChild(label);

        // The label is 40 x 20 and stands on its middle, so its own point (20, 10) is where its
        // position puts it.
        const Vec2 world = label->convertToWorldSpace(Vec2{20, 10});
        EXPECT_NEAR(world.x, c.expected.x, 1e-3);
        EXPECT_NEAR(world.y, c.expected.y, 1e-3);
        // The way back has to agree: the same world point gives the child's position again, and
        // the node's own position gives (0, 0), the root.
        const Vec2 back = s->convertToNodeSpace(c.expected);
        EXPECT_NEAR(back.x, 281, 1e-3);
        EXPECT_NEAR(back.y, -45, 1e-3);
        const Vec2 feet = s->convertToNodeSpace(Vec2{300, 400});
        EXPECT_NEAR(feet.x, 0, 1e-3);
        EXPECT_NEAR(feet.y, 0, 1e-3);
        // Child coordinates start at the root, so the content box begins at (-50, -4) and not at
        // (0, 0).
        EXPECT_EQ(s->getContentRect(), (Rect{-50, -4, 100, 200}));

        const DrawList list = director.drawNow();
        const auto drawn = std::find_if(list.commands().begin(), list.commands().end(),
                                        [&](const DrawCommand& d) { return d.node == label; });
        ASSERT_NE(drawn, list.commands().end());
        const Vec2 centre = drawn->world.apply(Vec2{20, 10});
        EXPECT_NEAR(centre.x, c.expected.x, 1e-3);
        EXPECT_NEAR(centre.y, c.expected.y, 1e-3);
        // The skeleton's own command still counts from the corner of its box, where the root is
        // (50, 4). Children and skeleton thus use different origins in the same frame.
        const Vec2 skeletonAt = skeletonCommand(list)->world.apply(Vec2{50, 4});
        EXPECT_NEAR(skeletonAt.x, 300, 1e-3) << "the root is drawn where the node stands";
        EXPECT_NEAR(skeletonAt.y, 400, 1e-3);
        // The next case adds another skeleton, and skeletonCommand takes the first it finds, so
        // this one has to leave the scene.
        s->removeFromParent();
    }
}

// The data is loaded once and shared by pointer, while tracks and slot colours belong to each
// node. A change on the first node must not show on the second, whose Hair keeps the 128/255 of
// the setup pose.
TEST_F(SkeletonTest, NodesOnSharedDataKeepTheirOwnTracksAndSlots) {
    const auto data = SkeletonData::load("Girl.json", "Girl.atlas", 1);
    ASSERT_NE(data, nullptr);
    SkeletonAnimation* a = SkeletonAnimation::createWithData(data);
    SkeletonAnimation* b = SkeletonAnimation::createWithData(data);
    scene->addChild(a);
    scene->addChild(b);
    EXPECT_EQ(a->getSkeletonData(), data.get());
    EXPECT_EQ(b->getSkeletonData(), data.get());
    a->setAnimation(0, "Tap", false);
    a->findSlot("Hair")->color.a = 0;
    EXPECT_EQ(b->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(b->findSlot("Hair")->color.a, 128.0f / 255.0f);

    std::vector<std::string> listed;
    for (const AnimationData& anim : b->getSkeletonData()->getAnimations()) listed.push_back(anim.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"Tap", "Idle", "Blink", "Empty"}));

    lines.clear();
    // Null data gives a node all the same, with one log line, as a failed load does.
    SkeletonAnimation* none = SkeletonAnimation::createWithData(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(linesContaining("SkeletonAnimation created without skeleton data"), 1u);
}

}  // namespace
