// The skeleton-data cache: what a run registers in the store, what the next launch clears, and
// loads served from the cache without reading the files again.
#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "MenuScenario.h"
#include "engine/core/Ref.h"
#include "engine/services/Engine.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SkeletonAnimation.h"
#include "engine/services/SkeletonData.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using scenario::ScenarioTest;

class SkeletonCache : public ScenarioTest {
protected:
    // Loads as the game does, keeping the node beyond the frame's autorelease.
    engine::RefPtr<engine::SkeletonAnimation> load(const std::string& json, const std::string& atlas) {
        return SkeletonDataCache::createWithFiles(json, atlas, 1);
    }
    engine::SettingsStore& store() { return session().engine().settings(); }
    // A copy of a pack skeleton under another name, in the test's own asset directory.
    void copySkeleton(const std::string& from, const std::string& json, const std::string& atlas) {
        const fs::path pack = VANTALOO_PACK_DIR;
        fs::copy_file(pack / (from + ".json"), assetDir / json, fs::copy_options::overwrite_existing);
        fs::copy_file(pack / (from + ".atlas"), assetDir / atlas, fs::copy_options::overwrite_existing);
    }
};

// The main screen's girl, then activity 1's story-teller and girl, each registered as the game
// meets it; a second visit builds them from the cache; the next launch clears the flags.
TEST_F(SkeletonCache, ARunRegistersEachAtlasTheGameShowsAndTheNextLaunchClearsTheirFlags) {
    const std::string level1 = "181 " + std::to_string(menus::onWindowY(188));
    play("wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + level1 + "\nwait 4");
    ASSERT_EQ(startingWith("scene Phase_1").size(), 1u) << dump();
    EXPECT_EQ(store().getStringForKey("1000"), "Girl.atlas");
    EXPECT_EQ(store().getStringForKey("1001"), "Popup.atlas");
    EXPECT_EQ(store().getStringForKey("1002"), "Phase_1.atlas");
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 4);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1003);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_Popup.atlas"), 2);
    EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_Popup.atlas"));
    EXPECT_TRUE(startingWith("log \"Popup.atlas Created From Cache").empty()) << dump();

    // Back to the level screen and into activity 1 again: nothing is read or registered anew.
    const size_t settingsBefore = startingWith("setting Spine").size();
    play("tap 384 500\nwait 2.1\nkey back\nwait 4\ntap " + level1 + "\nwait 4");
    ASSERT_EQ(startingWith("scene Phase_1").size(), 2u) << dump();
    EXPECT_EQ(startingWith("log \"Popup.atlas Created From Cache").size(), 1u) << dump();
    EXPECT_EQ(startingWith("log \"Phase_1.atlas Created From Cache").size(), 1u) << dump();
    EXPECT_EQ(startingWith("setting Spine").size(), settingsBefore) << dump();

    relaunch();
    EXPECT_EQ(mydata[1], nullptr);
    play("frames 1");
    expectInOrder({{0, "setting SpineDataFlag_Girl.atlas bool false"},
                   {0, "setting SpineDataFlag_Popup.atlas bool false"},
                   {0, "setting SpineDataFlag_Phase_1.atlas bool false"},
                   {0, "setting SpineIndex int 1"},
                   {0, "setting SpineResetData int 1000"},
                   {0, "scene SplashActivity"}});

    // The first load of the new run reads the files again, into slot 1.
    load("Popup.json", "Popup.atlas");
    EXPECT_TRUE(startingWith("log \"Popup.atlas Created From Cache").empty()) << dump();
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_Popup.atlas"), 1);
}

TEST_F(SkeletonCache, TheSameAtlasAgainIsBuiltFromItsSlotWithoutReadingTheFiles) {
    copySkeleton("Girl", "Own.json", "Own.atlas");
    play("frames 1");
    const auto first = load("Own.json", "Own.atlas");
    ASSERT_NE(first->getSkeletonData(), nullptr);
    fs::remove(assetDir / "Own.json");
    fs::remove(assetDir / "Own.atlas");
    const size_t before = lines().size();

    const auto second = load("Own.json", "Own.atlas");
    // Another data file naming the same atlas gets the data loaded first, at its first scale.
    const auto third = SkeletonDataCache::createWithFiles("Other.json", "Own.atlas", 2);
    EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(third->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(third->getContentSize(), first->getContentSize());

    const std::vector<std::string> after(lines().begin() + static_cast<long>(before), lines().end());
    EXPECT_EQ(after, (std::vector<std::string>(2, "0.017 log \"Own.atlas Created From Cache Animations \"")));
}

TEST_F(SkeletonCache, AFileThatCannotBeReadIsNotRegistered) {
    fs::copy_file(fs::path(VANTALOO_PACK_DIR) / "Girl.atlas", assetDir / "Broken.atlas");
    std::ofstream(assetDir / "Broken.json") << "{ not json";
    play("frames 1");
    const auto node = load("Broken.json", "Broken.atlas");
    EXPECT_EQ(node->getSkeletonData(), nullptr);
    EXPECT_TRUE(startingWith("setting SpineDataFlag_Broken.atlas").empty()) << dump();
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_Broken.atlas"));
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
}

// Slot 0 is never used, so 199 atlases fill a run; the next one is still shown, only not kept.
TEST_F(SkeletonCache, AnAtlasPastTheLastSlotIsLoadedWithoutBeingCached) {
    for (int i = 1; i <= 200; ++i)
        copySkeleton("Girl", "G" + std::to_string(i) + ".json", "G" + std::to_string(i) + ".atlas");
    play("frames 1");
    for (int i = 1; i <= 199; ++i) load("G" + std::to_string(i) + ".json", "G" + std::to_string(i) + ".atlas");
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 200);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1199);

    const size_t before = lines().size();
    const auto extra = load("G200.json", "G200.atlas");
    EXPECT_NE(extra->getSkeletonData(), nullptr);
    const std::vector<std::string> after(lines().begin() + static_cast<long>(before), lines().end());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].find("G200.atlas not cached"), std::string::npos) << after[0];
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_G200.atlas"));
    // Loading it again reads the files again and still works.
    EXPECT_NE(load("G200.json", "G200.atlas")->getSkeletonData(), nullptr);

    // The next launch clears all 199 flags, and the empty-named one after them.
    relaunch();
    play("frames 1");
    EXPECT_EQ(startingWith("setting SpineDataFlag_").size(), 200u);
    EXPECT_FALSE(session().engine().settings().getBoolForKey("SpineDataFlag_G199.atlas"));
}

// A store that names more atlases than a run can register was not written by this game; the
// launch clears what a run could have written and does not walk the rest.
TEST_F(SkeletonCache, ALaunchOverAStoreWithAnImpossibleCountClearsOnlyWhatARunCanWrite) {
    {
        engine::SettingsStore before((dataDir / engine::Engine::kSettingsFile).string());
        before.setIntegerForKey("SpineResetData", 2147483647);
        before.setStringForKey("1000", "Girl.atlas");
        before.setBoolForKey("SpineDataFlag_Girl.atlas", true);
        before.flush();
        ASSERT_TRUE(before.save());
    }
    play("frames 1");
    EXPECT_EQ(startingWith("setting SpineDataFlag_").size(), 201u);
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_Girl.atlas"));
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(timesOf("scene SplashActivity"), std::vector<double>{0.0});
}

// A flag the store holds for a slot this run never filled is a miss, not an empty skeleton.
TEST_F(SkeletonCache, AFlagWithoutDataInItsSlotLoadsTheFiles) {
    play("frames 1");
    store().setBoolForKey("SpineDataFlag_Girl.atlas", true);
    store().setIntegerForKey("SpineDataIndexNumber_Girl.atlas", 5);
    const auto node = load("Girl.json", "Girl.atlas");
    EXPECT_NE(node->getSkeletonData(), nullptr);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_Girl.atlas"), 1);
}

}  // namespace
