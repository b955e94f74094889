// The loader that reads pictures ahead: it hands over what reading the file gives, only for the
// file asked for, and nothing it has not begun, forgotten, or has no room to read.
#include "RenderTestSupport.h"

#include "engine/backends/PictureLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace engine;
using namespace rendertest;

namespace {

class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeSolid(dir_.path() / "a.png", 10, 10, {255, 0, 0, 255});  // 100 pixels
        writeSolid(dir_.path() / "b.png", 20, 10, {0, 255, 0, 255});
        writeSolid(dir_.path() / "c.png", 5, 5, {0, 0, 255, 255});
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
    void request(PictureLoader& loader, std::initializer_list<const char*> names) const {
        for (const char* name : names) loader.request(name, path(name));
    }
    // Whether the loader hands over the picture `name`, as reading its file here gives it.
    bool handsOver(PictureLoader& loader, const std::string& name) const {
        const std::optional<PictureFile> taken = loader.take(name, path(name));
        if (!taken) return false;
        const PictureFile read = readPictureFile(path(name));
        EXPECT_TRUE(taken->whole);
        EXPECT_TRUE(taken->decoded && read.decoded && taken->decoded->rgba == read.decoded->rgba) << name;
        return true;
    }

    TempDir dir_{"picture-loader"};
};

TEST_F(PictureLoaderTest, HandsOverWhatItReadForTheFileAskedFor) {
    PictureLoader loader(1e6);
    request(loader, {"a.png", "b.png"});
    loader.waitUntilRead();
    EXPECT_TRUE(handsOver(loader, "a.png"));
    EXPECT_FALSE(handsOver(loader, "a.png")) << "taken once";
    EXPECT_FALSE(loader.take("b.png", path("c.png"))) << "another file";
    EXPECT_FALSE(handsOver(loader, "b.png")) << "forgotten on asking for another file";
    EXPECT_FALSE(handsOver(loader, "c.png")) << "never asked for";
}

TEST_F(PictureLoaderTest, StopsAtItsRoomAndLeavesWhatItHasNotBegunToTheTaker) {
    PictureLoader loader(100);
    request(loader, {"a.png", "b.png", "c.png"});
    loader.waitUntilRead();  // a.png fills the room
    EXPECT_TRUE(loader.requested("b.png"));
    EXPECT_FALSE(handsOver(loader, "b.png")) << "not begun: the taker reads it";
    EXPECT_FALSE(loader.requested("b.png"));
    EXPECT_TRUE(handsOver(loader, "a.png"));
    loader.waitUntilRead();  // room again, for c.png
    EXPECT_TRUE(handsOver(loader, "c.png"));
}

TEST_F(PictureLoaderTest, ForgetsWhatIsNoLongerWanted) {
    PictureLoader loader(1e6);
    request(loader, {"a.png", "b.png"});
    loader.forgetUnless([](const std::string& name) { return name == "a.png"; });
    loader.waitUntilRead();
    EXPECT_FALSE(loader.requested("b.png"));
    EXPECT_FALSE(handsOver(loader, "b.png"));
    EXPECT_TRUE(handsOver(loader, "a.png"));
}

}  // namespace
