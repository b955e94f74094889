// The game's built skeletons and particle descriptions, held against the manifest and loaded
// through the engine's own loaders, as the game loads them.
#include "engine/core/AssetManifest.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/services/ParticleDescription.h"
#include "engine/services/SkeletonData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the built pack in both directions: each skeleton and particle entry of the manifest has
// to load from the pack with the values it states, and the pack directory has to hold no other
// names. A fresh fixture is made for each test, whose constructor points the director's search
// paths at the pack and then loads the manifest. The skeleton test follows one entry from its
// loaded data through the atlas page, the regions and the default skin to the animation keys, so a
// later check relies on what the earlier ones established.
class SkeletonPackTest : public ::testing::Test {
protected:
    // Only stores the result of the load, because a fatal gtest assertion cannot be used in a
    // constructor; SetUp asserts it, and a failure there keeps the test body from running.
    SkeletonPackTest() {
        director.getAssetPaths().setSearchPaths({VANTALOO_TEST_SKELETON_PACK_DIR});
        loaded = director.getAssetManifest().load(VANTALOO_TEST_MANIFEST);
    }

    void SetUp() override { ASSERT_TRUE(loaded) << "cannot load " << VANTALOO_TEST_MANIFEST; }

    static std::string inPack(const std::string& name) {
        return (fs::path(VANTALOO_TEST_SKELETON_PACK_DIR) / name).string();
    }

    engine::Director director;
    bool loaded = false;
};

TEST_F(SkeletonPackTest, EverySkeletonLoadsAsTheManifestDescribesIt) {
    for (const auto& [name, entry] : director.getAssetManifest().skeletons()) {
        SCOPED_TRACE(name);
        const auto data = engine::SkeletonData::load(name, entry.atlas, 1);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getBounds(), entry.bounds);

        std::vector<std::string> slots;
        for (const engine::SlotData& s : data->getSlots()) slots.push_back(s.name);
        // Vectors are compared, so the order counts as well as the names: the same slots listed in
        // another order fail.
        EXPECT_EQ(slots, entry.slots);
        std::vector<std::pair<std::string, float>> animations;
        for (const engine::AnimationData& a : data->getAnimations()) animations.emplace_back(a.name, a.duration);
        // Durations are compared as exact floats, with no tolerance, and the animations must come
        // in the manifest's order.
        EXPECT_EQ(animations, entry.animations);

        // One page, named after the atlas, of the size the atlas gives, holding every region.
        const engine::SkeletonAtlas& atlas = data->getAtlas();
        // Fatal, since the next line takes page 0 without looking.
        ASSERT_EQ(atlas.getPages().size(), 1u);
        const engine::AtlasPage& page = atlas.getPages()[0];
        EXPECT_EQ(page.name, fs::path(entry.atlas).replace_extension(".png").string());
        engine::Size drawn;
        ASSERT_TRUE(engine::readPngSize(inPack(page.name), drawn)) << page.name;
        EXPECT_EQ(drawn, page.size);
        // A region may touch the page's edge: at x 100 and 28 wide it ends at 128, which still
        // fits a page 128 wide.
        for (const engine::AtlasRegion& r : atlas.getRegions()) {
            EXPECT_GE(r.bounds.origin.x, 0) << r.name;
            EXPECT_GE(r.bounds.origin.y, 0) << r.name;
            EXPECT_LE(r.bounds.origin.x + r.bounds.size.width, page.size.width) << r.name;
            EXPECT_LE(r.bounds.origin.y + r.bounds.size.height, page.size.height) << r.name;
        }

        // Every attachment shows a region of the page, and every slot starts showing one:
        // the game fades slots, it never gives them an attachment.
        const engine::SkinData* skin = data->findSkin("default");
        ASSERT_NE(skin, nullptr);
        for (const engine::SkinAttachment& a : skin->attachments) {
            EXPECT_EQ(a.type, "region") << a.name;
            // The region is looked up by the attachment's path, which may differ from its name.
            EXPECT_NE(atlas.findRegion(a.path), nullptr) << a.name << " has no region";
            EXPECT_GT(a.width, 0) << a.name;
            EXPECT_GT(a.height, 0) << a.name;
        }
        // Counted by index because the skin finds an attachment by slot index and name together.
        for (size_t i = 0; i < data->getSlots().size(); ++i) {
            const engine::SlotData& slot = data->getSlots()[i];
            if (slot.attachment.empty()) continue;
            EXPECT_NE(skin->findAttachment(static_cast<int>(i), slot.attachment), nullptr) << slot.name;
        }

        // Animations change only the picture of the slot that carries the face, which the game
        // never fades, and only to attachments that slot has.
        for (const engine::AnimationData& a : data->getAnimations()) {
            for (const engine::AttachmentTimeline& t : a.attachments) {
                const engine::SlotData& slot = data->getSlots()[static_cast<size_t>(t.slot)];
                EXPECT_TRUE(slot.name == "Body" || slot.name == "Head" || slot.name == "Face")
                    << a.name << " keys " << slot.name;
                for (const auto& [time, shown] : t.keys)
                    EXPECT_NE(skin->findAttachment(t.slot, shown), nullptr) << a.name << " shows " << shown;
            }
        }
    }
}

TEST_F(SkeletonPackTest, EveryParticleDescriptionLoadsWithItsPictureAndBurstLength) {
    std::ifstream in(VANTALOO_TEST_MANIFEST);
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object, so the next line catches both.
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object());
    // Read from the raw JSON because the loaded manifest's particle list pairs a name with its
    // texture only, and the duration is needed too.
    for (const auto& [name, entry] : manifest["particles"].items()) {
        SCOPED_TRACE(name);
        const auto description = engine::loadParticleDescription(inPack(name), name);
        ASSERT_TRUE(description.has_value());
        const std::string texture = entry["texture"].get<std::string>();
        EXPECT_EQ(description->textureFileName, texture);
        EXPECT_EQ(description->duration, entry["duration"].get<float>());
        EXPECT_GT(description->maxParticles, 0);
        EXPECT_GT(description->emissionRate, 0);
        engine::Size drawn;
        ASSERT_TRUE(engine::readPngSize(inPack(texture), drawn)) << texture;
        const auto& size = manifest["pictures"][texture];
        // A picture's entry is its width, then its height.
        EXPECT_EQ(drawn, engine::Size(size[0].get<float>(), size[1].get<float>()));
    }
}

// The pack holds what the manifest names for it and nothing older.
TEST_F(SkeletonPackTest, HoldsOnlyTheSkeletonsAndParticlesOfTheManifest) {
    const engine::AssetManifest& manifest = director.getAssetManifest();
    // A set, so a texture shared by several particles is expected once.
    std::set<std::string> expected;
    for (const auto& [name, entry] : manifest.skeletons()) {
        expected.insert(name);
        expected.insert(entry.atlas);
        expected.insert(fs::path(entry.atlas).replace_extension(".png").string());
    }
    for (const auto& [name, texture] : manifest.particles()) {
        expected.insert(name);
        expected.insert(texture);
    }
    std::set<std::string> found;
    // Does not descend: a subdirectory would count as one unexpected name.
    for (const auto& file : fs::directory_iterator(VANTALOO_TEST_SKELETON_PACK_DIR))
        found.insert(file.path().filename().string());
    EXPECT_EQ(found, expected);
}

}  // namespace
