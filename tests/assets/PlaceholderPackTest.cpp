// The pack writer on small manifests of the test's own: what it draws, that it repeats itself
// byte for byte, and that it keeps every file inside the pack directory.
#include "PlaceholderPack.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Maps each file name to its bytes, so comparing two results compares names and contents at once.
// The map also sorts the names, which directory iteration does not promise.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// The picture's pixels as RGBA rows, empty when it cannot be read.
std::vector<png_byte> readRgba(const fs::path& file, unsigned& width, unsigned& height) {
    // libpng's simplified API wants the structure zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // The format has to be chosen before the buffer is sized, since PNG_IMAGE_SIZE derives the
    // bytes per pixel from it: 120 by 60 in RGBA takes 120 * 60 * 4 = 28800 bytes. The row stride
    // of 0 passed below means rows without padding.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    // Set only after a complete read, so on failure the caller's values stay as they were.
    width = image.width;
    height = image.height;
    return pixels;
}

// Has at least one entry in each of five sections, with some edge values among them: a sound of
// length 0, a particle duration of -1, a negative bound and a slot name with a slash. The tests
// expect this manifest to be written without failure.
const char* const kSmallManifest = R"({
  "pictures": {"Button.png": [120, 60], "Common_tick.png": [20, 20], "Sky.png": [16, 16]},
  "sounds": {"Tap me.mp3": 0.3, "silence.mp3": 0},
  "particles": {"Sky.plist": {"texture": "Sky.png", "duration": -1}},
  "fonts": ["Round.ttf"],
  "skeletons": {"Hero.json": {"atlas": "Hero.atlas", "bounds": [-50, 0, 100, 200], "slots": ["Body", "Head/Hat"],
                              "animations": [["Walk", 1.25], ["Idle", 2]]}}
})";

// A fresh directory per process and test, and the writer's reports.
class PlaceholderPackTest : public ::testing::Test {
protected:
    // The member initializers have already run, so root is set here. Only root is created; the
    // pack directory is left for the writer to make.
    PlaceholderPackTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // The error_code overload reports a failed removal through ec, where the plain one would throw
    // out of a destructor and end the process.
    ~PlaceholderPackTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Each call uses a new writer, but the reports add up over all calls in a test.
    bool write(const std::string& manifest, const fs::path& dir, const std::string& font = VANTALOO_TEST_LABEL_FONT) {
        tools::PlaceholderPack writer(font, [this](const std::string& line) { reports.push_back(line); });
        return writer.write(manifest, dir);
    }

    // Counts reports, not occurrences: a line that holds the text twice counts once.
    size_t reportsNaming(const std::string& text) const {
        return static_cast<size_t>(std::count_if(reports.begin(), reports.end(),
                                                 [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    // The process id keeps test processes that run side by side apart. A parameterized test's name
    // contains a slash, as in "AreReportedAndSkipped/ZeroWidth"; taking the filename part leaves
    // "ZeroWidth", so the folder sits directly in the temporary directory.
    static fs::path freshRoot() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return fs::temp_directory_path() /
               ("vantaloo-pack-" + std::to_string(::getpid()) + "-" + fs::path(test).filename().string());
    }

    // Must be declared before pack, whose initializer reads it: members are initialized in the
    // order of declaration.
    fs::path root = freshRoot();
    fs::path pack = root / "pack";
    std::vector<std::string> reports;
};

// Two separate directories, so the second run cannot pass by finding the first one's files.
TEST_F(PlaceholderPackTest, WritesTheSameBytesEveryTime) {
    ASSERT_TRUE(write(kSmallManifest, root / "first")) << (reports.empty() ? "" : reports.front());
    ASSERT_TRUE(write(kSmallManifest, root / "second"));
    const auto first = filesIn(root / "first");
    EXPECT_EQ(first, filesIn(root / "second"));
    for (const char* name :
         {"Button.png", "Tap me.mp3", "silence.mp3", "Sky.plist", "Round.ttf", "Hero.json", "Hero.atlas", "Hero.png"})
        EXPECT_TRUE(first.count(name)) << name;
    // The font entry is a plain copy of the label font, whatever name the manifest gives it.
    EXPECT_EQ(first.at("Round.ttf"), readFile(VANTALOO_TEST_LABEL_FONT));
}

// A light fill of its own, a darker frame, and the name in dark ink across the middle.
TEST_F(PlaceholderPackTest, DrawsAPictureAsALabelledFramedBox) {
    ASSERT_TRUE(write(kSmallManifest, pack));
    unsigned width = 0, height = 0;
    const std::vector<png_byte> pixels = readRgba(pack / "Button.png", width, height);
    // An unreadable picture leaves the width at 0 and the pixels empty, so this has to stop the
    // test before anything is indexed.
    ASSERT_EQ(width, 120u);
    ASSERT_EQ(height, 60u);

    // Four bytes per pixel, row by row: (4, 4) in a picture 120 wide starts at byte (4 * 120 + 4)
    // * 4 = 1936. The width is captured by reference, so this fits Button.png only until the same
    // variable is reused for Sky.png.
    auto at = [&](unsigned x, unsigned y) { return &pixels[(y * width + x) * 4]; };
    auto lightness = [](const png_byte* p) { return p[0] + p[1] + p[2]; };
    const png_byte* fill = at(4, 4);
    // The lightness is the sum of three channels, so 3 * 200 = 600 of at most 765 means an average
    // above 200. The ink check below likewise looks for an average under 120, along row 30.
    EXPECT_GT(lightness(fill), 3 * 200);
    EXPECT_LT(lightness(at(0, 0)), lightness(fill));
    EXPECT_EQ(fill[3], 255);
    size_t ink = 0;
    for (unsigned x = 0; x < width; ++x) ink += lightness(at(x, height / 2)) < 3 * 120 ? 1 : 0;
    EXPECT_GT(ink, 0u);

    // Another name, another colour.
    const std::vector<png_byte> sky = readRgba(pack / "Sky.png", width, height);
    ASSERT_EQ(sky.size(), 16u * 16u * 4u);
    // The width is now 16, so the pixel starts at byte (4 * 16 + 4) * 4 = 272. The fill pointer
    // still refers to Button.png's pixels, which have not changed. Three bytes are compared,
    // leaving alpha out.
    EXPECT_FALSE(std::equal(fill, fill + 3, &sky[(4 * width + 4) * 4]));
}

// A transition's mask: opaque black, with a round see-through hole of the given radius.
TEST_F(PlaceholderPackTest, DrawsAMaskWithARoundHole) {
    ASSERT_TRUE(write(R"({"pictures": {"Mask.png": [100, 100]}, "masks": {"Mask.png": 20}})", pack));
    unsigned width = 0, height = 0;
    const std::vector<png_byte> pixels = readRgba(pack / "Mask.png", width, height);
    ASSERT_EQ(width, 100u);
    // Alpha is the fourth byte of a pixel. The two probes above the centre lie on either side of
    // the radius of 20, so they bracket the hole's edge without fixing the exact pixel where it
    // falls.
    auto alpha = [&](unsigned x, unsigned y) { return pixels[(y * width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(50, 50), 0);
    EXPECT_EQ(alpha(50, 32), 0);   // 18 from the centre
    EXPECT_EQ(alpha(50, 27), 255); // 23 from the centre
    EXPECT_EQ(alpha(0, 0), 255);
    EXPECT_EQ(pixels[0], 0);
}

// Manifest names become file names: nothing may land outside the pack or in a folder of it.
struct UnsafeCase {
    const char* label;
    // Where the name is put. "texture" and "atlas" are not sections of the manifest: they select a
    // field inside a particle or skeleton entry.
    const char* section;
    std::string name;
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const UnsafeCase& c, std::ostream* out) { *out << c.label; }

class UnsafeNames : public PlaceholderPackTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeNames, AreReportedAndNothingIsWrittenOutsideThePack) {
    const UnsafeCase& c = GetParam();
    // An absolute name points into this test's own folder, so a failure could not touch others.
    const std::string name = c.name == "<absolute>" ? (root / "abs.png").string() : c.name;
    // Nested braces become an object when each element is a pair that starts with a string, and an
    // array otherwise. This gives {"pictures": {"Good.png": [4, 4]}}, a valid entry that must
    // survive beside the bad one.
    nlohmann::json manifest = {{"pictures", {{"Good.png", {4, 4}}}}};
    const std::string section = c.section;
    if (section == "pictures") manifest["pictures"][name] = {4, 4};
    if (section == "sounds") manifest["sounds"][name] = 0.5;
    if (section == "fonts") manifest["fonts"] = {name};
    if (section == "particles") manifest["particles"][name] = {{"texture", "Good.png"}};
    if (section == "texture") manifest["particles"]["Burst.plist"] = {{"texture", name}};
    // The bounds are valid, so the atlas name is the one thing to report.
    if (section == "atlas") manifest["skeletons"]["Hero.json"] = {{"atlas", name}, {"bounds", {0, 0, 10, 10}}};

    EXPECT_FALSE(write(manifest.dump(), pack));
    // Exactly one: the bad name must be neither passed over nor reported again.
    EXPECT_EQ(reportsNaming("not a plain file name"), 1u) << (reports.empty() ? "" : reports.front());
    std::vector<std::string> inRoot;
    for (const auto& entry : fs::directory_iterator(root)) inRoot.push_back(entry.path().filename().string());
    // Root was emptied before the test, so anything beside the pack came from this write. A name
    // such as "../escape.png" would land exactly here.
    EXPECT_EQ(inRoot, std::vector<std::string>{"pack"});
    for (const auto& entry : fs::directory_iterator(pack)) EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    EXPECT_TRUE(fs::is_regular_file(pack / "Good.png"));
}

// The label becomes part of the test's name, where GoogleTest wants unique names without spaces or
// punctuation. It is also the last part of the case's temporary folder.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames,
                         ::testing::Values(UnsafeCase{"Parent", "pictures", "../escape.png"},
                                           UnsafeCase{"Absolute", "pictures", "<absolute>"},
                                           UnsafeCase{"Empty", "pictures", ""},
                                           UnsafeCase{"Folder", "sounds", "sub/dir.mp3"},
                                           UnsafeCase{"Backslash", "fonts", "back\\slash.ttf"},
                                           UnsafeCase{"DotDot", "particles", ".."},
                                           UnsafeCase{"ControlCharacter", "sounds", "tab\tname.mp3"},
                                           UnsafeCase{"ParticleTexture", "texture", "../t.png"},
                                           UnsafeCase{"SkeletonAtlas", "atlas", "../Hero.atlas"}),
                         [](const auto& p) { return std::string(p.param.label); });

// A bad entry is named in one report and skipped; the rest of the pack is still written.
struct MalformedCase {
    const char* label;
    const char* manifest;
    // Text that the single report must contain. It is usually the bad entry's name, but a piece of
    // the message where the fault concerns a whole section or a repeated name.
    const char* named;
};
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.label; }

class MalformedEntries : public PlaceholderPackTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedEntries, AreReportedAndSkipped) {
    const MalformedCase& c = GetParam();
    EXPECT_FALSE(write(c.manifest, pack));
    // Fatal, because front() needs a report to exist. The exact count also shows that the valid
    // entry beside the bad one draws no complaint.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find(c.named), std::string::npos) << reports.front();
    EXPECT_TRUE(fs::is_regular_file(pack / "Good.mp3"));
}

// Every manifest here lists Good.mp3, which the test looks for afterwards. In
// "AtlasPageTakesAPicture" the clash is indirect: the atlas Hero.atlas gets a page called
// Hero.png, and a picture already has that name.
INSTANTIATE_TEST_SUITE_P(
    Entries, MalformedEntries,
    ::testing::Values(
        MalformedCase{"ZeroWidth", R"({"sounds": {"Good.mp3": 1}, "pictures": {"Zero.png": [0, 5]}})", "Zero.png"},
        MalformedCase{"FractionalSize", R"({"sounds": {"Good.mp3": 1}, "pictures": {"Half.png": [1.5, 2]}})",
                      "Half.png"},
        MalformedCase{"HugePicture", R"({"sounds": {"Good.mp3": 1}, "pictures": {"Huge.png": [5000, 10]}})",
                      "Huge.png"},
        MalformedCase{"NegativeLength", R"({"sounds": {"Good.mp3": 1, "Back.mp3": -1}})", "Back.mp3"},
        MalformedCase{"TextLength", R"({"sounds": {"Good.mp3": 1, "Text.mp3": "long"}})", "Text.mp3"},
        MalformedCase{"ParticleNotAnObject", R"({"sounds": {"Good.mp3": 1}, "particles": {"Flat.plist": 3}})",
                      "Flat.plist"},
        MalformedCase{"ParticleDuration",
                      R"({"sounds": {"Good.mp3": 1}, "particles": {"Slow.plist": {"duration": -2}}})", "Slow.plist"},
        MalformedCase{"FontNotAName", R"({"sounds": {"Good.mp3": 1}, "fonts": [7]})", "7"},
        MalformedCase{"SkeletonWithoutAtlas",
                      R"({"sounds": {"Good.mp3": 1}, "skeletons": {"Bare.json": {"bounds": [0, 0, 9, 9]}}})",
                      "Bare.json"},
        MalformedCase{"SkeletonFlatBounds",
                      R"({"sounds": {"Good.mp3": 1}, "skeletons": {"Flat.json": {"atlas": "F.atlas",
                          "bounds": [0, 0, 0, 9]}}})",
                      "Flat.json"},
        MalformedCase{"AnimationWithoutDuration",
                      R"({"sounds": {"Good.mp3": 1}, "skeletons": {"Walk.json": {"atlas": "W.atlas",
                          "bounds": [0, 0, 9, 9], "animations": [["Walk"]]}}})",
                      "Walk.json"},
        MalformedCase{"AtlasPageTakesAPicture",
                      R"({"sounds": {"Good.mp3": 1}, "pictures": {"Hero.png": [4, 4]},
                          "skeletons": {"Hero.json": {"atlas": "Hero.atlas", "bounds": [0, 0, 9, 9]}}})",
                      "Hero.png"},
        MalformedCase{"NameUsedTwice", R"({"sounds": {"Good.mp3": 1}, "pictures": {"Good.mp3": [4, 4]}})",
                      "used twice"},
        MalformedCase{"SectionOfTheWrongType", R"({"sounds": {"Good.mp3": 1}, "pictures": ["a.png"]})",
                      "\"pictures\" section"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(PlaceholderPackTest, RefusesADirectoryItDidNotWrite) {
    const fs::path mine = root / "mine";
    fs::create_directories(mine);
    std::ofstream(mine / "notes.txt") << "keep me";
    EXPECT_FALSE(write(kSmallManifest, mine));
    EXPECT_EQ(reportsNaming("refusing"), 1u);
    // Comparing the whole directory shows that the note kept its bytes and that no marker or asset
    // was added.
    EXPECT_EQ(filesIn(mine), (std::map<std::string, std::string>{{"notes.txt", "keep me"}}));
}

TEST_F(PlaceholderPackTest, RewritingDropsNamesTheManifestNoLongerHas) {
    ASSERT_TRUE(write(kSmallManifest, pack));
    ASSERT_TRUE(write(R"({"pictures": {"Button.png": [120, 60]}})", pack));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : filesIn(pack)) names.push_back(name);
    // The names come out of a map and are therefore sorted, so the marker's place before
    // "Button.png" is alphabetical and says nothing about the order of writing.
    EXPECT_EQ(names, (std::vector<std::string>{tools::PlaceholderPack::kMarkerFile, "Button.png"}));
}

TEST_F(PlaceholderPackTest, FailsWithoutItsLabelFont) {
    // Root starts out empty, so this font path cannot exist.
    EXPECT_FALSE(write(kSmallManifest, pack, (root / "none.ttf").string()));
    EXPECT_EQ(reportsNaming("none.ttf"), 1u);
}

TEST_F(PlaceholderPackTest, RejectsAManifestThatIsNotAnObject) {
    EXPECT_FALSE(write("[1, 2]", pack));
    EXPECT_EQ(reportsNaming("not a JSON object"), 1u);
    // The text is valid JSON of the wrong type, and it has to be refused before the directory is
    // created.
    EXPECT_FALSE(fs::exists(pack));
}

// The skeleton keeps the manifest's data order, and each animation's last key is its duration.
TEST_F(PlaceholderPackTest, WritesSkeletonsInDataOrder) {
    ASSERT_TRUE(write(kSmallManifest, pack));
    // The ordered type is needed here: plain nlohmann::json sorts its keys and would put "Idle"
    // before "Walk" whatever the file says.
    const auto hero = nlohmann::ordered_json::parse(readFile(pack / "Hero.json"));
    std::vector<std::string> animations;
    for (const auto& [name, body] : hero["animations"].items()) animations.push_back(name);
    EXPECT_EQ(animations, (std::vector<std::string>{"Walk", "Idle"}));
    // 1.25 has an exact binary form, so comparing doubles for equality is sound.
    EXPECT_EQ(hero["animations"]["Walk"]["bones"]["root"]["rotate"].back()["time"].get<double>(), 1.25);
    EXPECT_EQ(hero["slots"][1]["name"], "Head/Hat");
    const std::string atlas = readFile(pack / "Hero.atlas");
    // Finding the text at position 0 means the file starts with it. The page size of 100 by 200 is
    // the width and height of the skeleton's bounds.
    EXPECT_EQ(atlas.rfind("Hero.png\nsize: 100,200\n", 0), 0u) << atlas;
    // The two slots split the page's height of 200 evenly, 100 each, so the second region starts
    // at y = 100. Its slash stays as it is, because a slot name does not become a file name.
    EXPECT_NE(atlas.find("\nHead/Hat\n  rotate: false\n  xy: 0, 100\n  size: 100, 100\n"), std::string::npos) << atlas;
}

}  // namespace
