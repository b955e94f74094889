// The asset manifest itself: it loads cleanly, names each asset once, and every entry is whole;
// and what is not a manifest file is ignored.
#include "PlaceholderPack.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Loaded once for the suite, with whatever the loader logged while reading it.
class ManifestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        text = new std::string(readFile(VANTALOO_TEST_MANIFEST));
        manifest = new engine::AssetManifest;
        loadLog = new std::vector<std::string>;
        const int sink = engine::addLogSink([](const std::string& line) { loadLog->push_back(line); });
        loaded = manifest->load(VANTALOO_TEST_MANIFEST);
        engine::removeLogSink(sink);
    }
    static void TearDownTestSuite() {
        delete text;
        delete manifest;
        delete loadLog;
    }

    static inline std::string* text = nullptr;
    static inline engine::AssetManifest* manifest = nullptr;
    static inline std::vector<std::string>* loadLog = nullptr;
    static inline bool loaded = false;
};

TEST_F(ManifestTest, LoadsWithEveryEntryAccepted) {
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loadLog->empty()) << "first complaint: " << (loadLog->empty() ? "" : loadLog->front());
    EXPECT_FALSE(manifest->pictures().empty());
    EXPECT_FALSE(manifest->sounds().empty());
    EXPECT_FALSE(manifest->particles().empty());
    EXPECT_FALSE(manifest->fonts().empty());
    EXPECT_FALSE(manifest->skeletons().empty());
}

// A JSON object keeps the last of two equal keys, so a name written twice would silently lose
// one entry: look at the raw keys of every section that lists assets (masks and voices say more
// of assets listed there).
TEST_F(ManifestTest, NamesEachAssetOnce) {
    std::map<std::string, std::vector<std::string>> keysBySection;
    std::vector<std::string> path;
    std::vector<std::string> pendingKey;
    const auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::key) {
            if (depth == 1) path.assign(1, parsed.get<std::string>());
            if (depth == 2 && path.front() != "masks") keysBySection[path.front()].push_back(parsed.get<std::string>());
        }
        if (event == Event::value && depth == 2 && !path.empty() && path.front() == "fonts" && parsed.is_string())
            keysBySection["fonts"].push_back(parsed.get<std::string>());
        return true;
    };
    EXPECT_FALSE(nlohmann::json::parse(*text, callback, false).is_discarded());

    std::map<std::string, std::string> sectionOf;
    for (const auto& [section, names] : keysBySection) {
        for (const std::string& name : names) {
            const auto [it, fresh] = sectionOf.emplace(name, section);
            EXPECT_TRUE(fresh) << '"' << name << "\" is listed in " << it->second << " and again in " << section;
        }
    }
    EXPECT_EQ(sectionOf.size(), manifest->pictures().size() + manifest->sounds().size() + manifest->particles().size() +
                                    manifest->fonts().size() + manifest->skeletons().size());
}

struct KindCase {
    const char* section;
    const char* extension;
};

class ManifestNames : public ManifestTest, public ::testing::WithParamInterface<KindCase> {
protected:
    std::vector<std::string> namesOf(const std::string& section) const {
        std::vector<std::string> names;
        auto keys = [&](const auto& map) {
            for (const auto& entry : map) names.push_back(entry.first);
        };
        if (section == "pictures") keys(manifest->pictures());
        if (section == "sounds") keys(manifest->sounds());
        if (section == "particles") keys(manifest->particles());
        if (section == "skeletons") keys(manifest->skeletons());
        if (section == "fonts") names = manifest->fonts();
        if (section == "atlases")
            for (const auto& entry : manifest->skeletons()) names.push_back(entry.second.atlas);
        return names;
    }
};

// Every name becomes a file of the pack and is looked up by its kind.
TEST_P(ManifestNames, ArePlainFileNamesOfTheirKind) {
    const std::vector<std::string> names = namesOf(GetParam().section);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(tools::PlaceholderPack::isPlainFileName(name)) << '"' << name << '"';
        EXPECT_TRUE(endsWith(name, GetParam().extension)) << '"' << name << "\" in " << GetParam().section;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ManifestNames,
                         ::testing::Values(KindCase{"pictures", ".png"}, KindCase{"sounds", ".mp3"},
                                           KindCase{"particles", ".plist"}, KindCase{"fonts", ".ttf"},
                                           KindCase{"skeletons", ".json"}, KindCase{"atlases", ".atlas"}),
                         [](const auto& p) { return std::string(p.param.section); });

TEST_F(ManifestTest, EveryParticleNamesAPictureOfTheManifest) {
    for (const auto& [name, texture] : manifest->particles()) {
        EXPECT_FALSE(texture.empty()) << name << " names no picture";
        EXPECT_TRUE(manifest->hasPicture(texture)) << name << " uses \"" << texture << "\", which is not a picture";
    }
}

TEST_F(ManifestTest, EverySoundHasALength) {
    for (const auto& [name, length] : manifest->sounds()) EXPECT_GT(length, 0) << name;
}

// Captions show the spoken lines and nothing else: the button and tool sounds are not voices.
TEST_F(ManifestTest, VoicesAreTheSpokenLines) {
    for (const char* voice : {"Good job.mp3", "yew! The girl is so messy,Let's clean her up.mp3", "vantaloo.mp3"})
        EXPECT_TRUE(manifest->isVoice(voice)) << voice;
    for (const char* effect : {"Tapbutton.mp3", "right tick.mp3", "main screen.mp3", "PhaseCompleteParticle.mp3"})
        EXPECT_FALSE(manifest->isVoice(effect)) << effect;
    engine::AssetManifest other;
    std::vector<std::string> lines;
    const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    other.loadFromString(R"({"sounds": {"a.mp3": 1}, "voices": ["a.mp3", "b.mp3", 3]})");
    engine::removeLogSink(sink);
    EXPECT_TRUE(other.isVoice("a.mp3"));
    EXPECT_FALSE(other.isVoice("b.mp3"));
    EXPECT_EQ(lines.size(), 2u);
}

// What the game asks of a skeleton has to be in its entry: an atlas, setup-pose bounds, the
// slots whose alpha it sets and the animations it plays, each named once and lasting some time.
TEST_F(ManifestTest, EverySkeletonIsComplete) {
    std::set<std::string> atlasPages;
    for (const auto& [name, entry] : manifest->skeletons()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(endsWith(entry.atlas, ".atlas")) << "atlas \"" << entry.atlas << '"';
        EXPECT_TRUE(manifest->hasAtlas(entry.atlas));
        EXPECT_GT(entry.bounds.size.width, 0);
        EXPECT_GT(entry.bounds.size.height, 0);
        EXPECT_FALSE(entry.slots.empty());
        EXPECT_EQ(std::set<std::string>(entry.slots.begin(), entry.slots.end()).size(), entry.slots.size())
            << "a slot is named twice";
        ASSERT_FALSE(entry.animations.empty());
        std::set<std::string> animations;
        for (const auto& [animation, duration] : entry.animations) {
            EXPECT_TRUE(animations.insert(animation).second) << animation << " is named twice";
            EXPECT_GT(duration, 0) << animation;
        }
        // The pack names an atlas's page after the atlas; it must not overwrite a picture.
        const std::string page = entry.atlas.substr(0, entry.atlas.size() - 6) + ".png";
        EXPECT_FALSE(manifest->hasPicture(page)) << "the atlas page " << page << " is also a picture";
        atlasPages.insert(page);
    }
    EXPECT_FALSE(atlasPages.empty());
}

// Only a regular file within the cap is read: a pipe would block the launch, a device or a huge
// file would fill memory. Anything else is one log line, and the entries already there stay.
class ManifestFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("manifest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(manifest_.loadFromString(R"({"pictures": {"a.png": [1, 2]}})"));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // A manifest naming b.png, padded with spaces to `bytes`.
    std::string write(const std::string& name, size_t bytes) const {
        std::string text = R"({"pictures": {"b.png": [3, 4]}})";
        text.resize(bytes, ' ');
        std::ofstream((dir_ / name).string(), std::ios::binary) << text;
        return (dir_ / name).string();
    }
    std::vector<std::string> load(const std::string& path, bool& loaded) {
        std::vector<std::string> lines;
        const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
        loaded = manifest_.load(path);
        engine::removeLogSink(sink);
        return lines;
    }
    std::filesystem::path dir_;
    engine::AssetManifest manifest_;
};

TEST_F(ManifestFile, IsReadUpToItsCap) {
    bool loaded = false;
    EXPECT_TRUE(load(write("at-cap.json", engine::AssetManifest::kMaxFileBytes), loaded).empty());
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(manifest_.hasPicture("b.png"));
}

TEST_F(ManifestFile, AnythingElseIsLoggedAndIgnored) {
    const std::string large = write("large.json", engine::AssetManifest::kMaxFileBytes + 1);
    std::filesystem::create_symlink("/dev/null", dir_ / "device.json");
    ASSERT_EQ(::mkfifo((dir_ / "pipe.json").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir_.string(), "not a regular file"},
        {(dir_ / "device.json").string(), "not a regular file"},
        {(dir_ / "pipe.json").string(), "not a regular file"},
        {large, "larger than 4194304 bytes"},
        {(dir_ / "none.json").string(), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        bool loaded = true;
        const std::vector<std::string> lines = load(path, loaded);
        EXPECT_FALSE(loaded) << path;
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0], "engine: asset manifest \"" + path + "\" cannot be read (" + reason + "); ignored");
        EXPECT_TRUE(manifest_.hasPicture("a.png"));
        EXPECT_FALSE(manifest_.hasPicture("b.png"));
    }
}

}  // namespace
