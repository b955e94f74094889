// The placeholder pack the build generated, checked against the manifest through the engine's
// own readers where it has them.
#include "PlaceholderPack.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/TextureCache.h"
#include "engine/services/WavLength.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The manifest is loaded once and shared by the tests through static members, which they read but
// do not change. Each test compares it with the files in the pack directory.
class PackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manifest = new engine::AssetManifest;
        loaded = manifest->load(VANTALOO_TEST_MANIFEST);
    }
    static void TearDownTestSuite() { delete manifest; }

    // A fatal failure here keeps the test body from running. Without it, a manifest that failed to
    // load could leave the loops nothing to visit, and the tests would pass without checking
    // anything.
    void SetUp() override { ASSERT_TRUE(loaded) << "cannot load " << VANTALOO_TEST_MANIFEST; }

    static std::string inPack(const std::string& name) { return (fs::path(VANTALOO_TEST_PACK_DIR) / name).string(); }

    static std::string readPackFile(const std::string& name) {
        std::ifstream in(inPack(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Cuts at the last dot: "Hero.atlas" has it at index 4, so "Hero" is kept and the page is
    // "Hero.png". A name without a dot keeps its whole text, because substr takes npos as "to the
    // end".
    static std::string atlasPage(const std::string& atlas) { return atlas.substr(0, atlas.rfind('.')) + ".png"; }

    static inline engine::AssetManifest* manifest = nullptr;
    static inline bool loaded = false;
};

TEST_F(PackTest, EveryPictureHasItsManifestSize) {
    for (const auto& [name, size] : manifest->pictures()) {
        engine::Size read;
        ASSERT_TRUE(engine::readPngSize(inPack(name), read)) << name << " is not a PNG in the pack";
        EXPECT_EQ(read, size) << name;
    }
}

// One sample of 8 kHz is the finest a length can come out.
TEST_F(PackTest, EverySoundIsAWavOfItsManifestLength) {
    for (const auto& [name, length] : manifest->sounds()) {
        std::ifstream in(inPack(name), std::ios::binary);
        ASSERT_TRUE(in) << name << " is not in the pack";
        EXPECT_TRUE(engine::looksLikeWav(in)) << name;
        const std::optional<double> read = engine::readWavLength(in);
        ASSERT_TRUE(read.has_value()) << name << " is not a readable WAV";
        // Rounding to the nearest whole sample shifts a length by half a sample at most, which at
        // 8 kHz is 0.5 / 8000 = 0.0000625 seconds.
        EXPECT_NEAR(*read, length, 0.5 / tools::PlaceholderPack::kSampleRate) << name;
    }
}

TEST_F(PackTest, EveryFontOpens) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::string& name : manifest->fonts()) {
        FT_Face face = nullptr;
        EXPECT_EQ(FT_New_Face(library, inPack(name).c_str(), 0, &face), 0) << name;
        // The face stays null when the font does not open, and FT_IS_SCALABLE would dereference
        // it. The checks in this loop are not fatal, so the library is still released at the end.
        if (!face) continue;
        EXPECT_TRUE(FT_IS_SCALABLE(face)) << name;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST_F(PackTest, EveryParticleDescriptionNamesItsPicture) {
    for (const auto& [name, texture] : manifest->particles()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(inPack(name).c_str())) << name << " is not a property list in the pack";
        std::string named;
        std::set<std::string> keys;
        // In a property list's dict, keys and values are siblings that take turns. Stepping by the
        // name "key" skips the values, while next_sibling() without a name gives the element right
        // after a key, which is its value.
        for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key")) {
            keys.insert(key.text().get());
            if (std::string(key.text().get()) == "textureFileName") named = key.next_sibling().text().get();
        }
        EXPECT_EQ(named, texture) << name;
        EXPECT_TRUE(fs::is_regular_file(inPack(texture))) << texture;
        for (const char* needed : {"maxParticles", "duration", "particleLifespan", "speed", "startParticleSize"})
            EXPECT_TRUE(keys.count(needed)) << name << " lacks " << needed;
    }
}

// The greatest "time" of any key anywhere in an animation: its duration.
double lastKeyTime(const nlohmann::ordered_json& node) {
    // Stays 0 when the node holds no numeric "time" at any depth. For {"rotate": [{"time": 0},
    // {"time": 1.25}]} the recursion goes through the object and the array and returns 1.25.
    double last = 0;
    if (node.is_object()) {
        if (auto time = node.find("time"); time != node.end() && time->is_number()) last = time->get<double>();
        for (const auto& [key, child] : node.items()) last = std::max(last, lastKeyTime(child));
    } else if (node.is_array()) {
        for (const auto& child : node) last = std::max(last, lastKeyTime(child));
    }
    return last;
}

TEST_F(PackTest, EverySkeletonMatchesItsEntry) {
    for (const auto& [name, entry] : manifest->skeletons()) {
        SCOPED_TRACE(name);
        // With exceptions off, broken JSON yields a discarded value, which the is_object check
        // rejects. The ordered type keeps the file's key order, and the animation comparison below
        // depends on it.
        const auto doc = nlohmann::ordered_json::parse(readPackFile(name), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "not JSON";

        const auto& bounds = doc["skeleton"];
        EXPECT_EQ(engine::Rect(bounds["x"].get<float>(), bounds["y"].get<float>(), bounds["width"].get<float>(),
                               bounds["height"].get<float>()),
                  entry.bounds);

        std::vector<std::string> slots;
        for (const auto& slot : doc["slots"]) slots.push_back(slot["name"].get<std::string>());
        // Comparing vectors checks the order as well as the names, so the same slots in another
        // order fail.
        EXPECT_EQ(slots, entry.slots);

        std::vector<std::pair<std::string, float>> animations;
        // The entry holds its durations as floats. The time read as a double is narrowed the same
        // way, or a value such as 1.1 would not compare equal.
        for (const auto& [animation, body] : doc["animations"].items())
            animations.emplace_back(animation, static_cast<float>(lastKeyTime(body)));
        EXPECT_EQ(animations, entry.animations);

        // The default skin gives every slot a region attachment, and the atlas a region for it.
        const auto skin = std::find_if(doc["skins"].begin(), doc["skins"].end(),
                                       [](const auto& s) { return s["name"] == "default"; });
        // Fatal, because the iterator is dereferenced below.
        ASSERT_NE(skin, doc["skins"].end());
        std::istringstream atlas(readPackFile(entry.atlas));
        std::string page, line;
        std::getline(atlas, page);
        std::set<std::string> regions;
        engine::Size declared;
        while (std::getline(atlas, line)) {
            // The page's own size comes before the first region, hence the check that no region
            // has been seen. From "size: 100,200", stof reads 100 and stops at the comma; the
            // second call starts just after it and reads 200.
            if (line.rfind("size: ", 0) == 0 && regions.empty()) {
                declared = engine::Size(std::stof(line.substr(6)), std::stof(line.substr(line.find(',') + 1)));
            } else if (!line.empty() && line.front() != ' ' && line.find(':') == std::string::npos) {
                // A region name is a line that is not indented and has no colon. The page's
                // properties have a colon, and a region's properties are indented.
                regions.insert(line);
            }
        }
        EXPECT_EQ(page, atlasPage(entry.atlas));
        engine::Size pageSize;
        ASSERT_TRUE(engine::readPngSize(inPack(page), pageSize)) << page;
        EXPECT_EQ(pageSize, declared);
        for (const std::string& slot : entry.slots) {
            const auto& attachments = (*skin)["attachments"];
            // Fatal, because the document is const: indexing a const object with an absent key is
            // undefined behaviour, not an insertion.
            ASSERT_TRUE(attachments.contains(slot)) << slot << " has no attachment";
            for (const auto& [attachment, region] : attachments[slot].items()) {
                EXPECT_GT(region["width"].get<float>(), 0) << attachment;
                EXPECT_TRUE(regions.count(attachment)) << attachment << " has no region in " << entry.atlas;
            }
        }
    }
}

// Nothing lingers from an older manifest: every file is an asset, an atlas page or the marker.
TEST_F(PackTest, HoldsOnlyWhatTheManifestNames) {
    std::set<std::string> expected = {tools::PlaceholderPack::kMarkerFile};
    for (const auto& entry : manifest->pictures()) expected.insert(entry.first);
    for (const auto& entry : manifest->sounds()) expected.insert(entry.first);
    for (const auto& entry : manifest->particles()) expected.insert(entry.first);
    for (const std::string& font : manifest->fonts()) expected.insert(font);
    for (const auto& [name, entry] : manifest->skeletons()) {
        expected.insert(name);
        expected.insert(entry.atlas);
        expected.insert(atlasPage(entry.atlas));
    }
    std::set<std::string> found;
    for (const auto& file : fs::directory_iterator(VANTALOO_TEST_PACK_DIR))
        found.insert(file.path().filename().string());
    // Equality works both ways: a file left over fails, and so does one that is missing. The
    // listing does not descend, so a subfolder would show up as one unexpected name.
    EXPECT_EQ(found, expected);
}

}  // namespace
