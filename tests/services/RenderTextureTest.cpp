// Render textures: recording a tree between begin and end, painting it through the installed
// painter, and saving it as a PNG that is read back here with libpng.
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/services/RenderTexture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using testsupport::ByName;
using testsupport::PrintTo;

// Pixels lie row after row from the top, four bytes each, with no padding between rows.
struct Picture {
    int width = 0;
    int height = 0;
    bool alpha = false;  // the file keeps an alpha channel
    std::vector<std::uint8_t> rgba;

    Color4B at(int x, int y) const {
        // In a picture 7 wide, the pixel at 2, 1 starts at byte (1 * 7 + 2) * 4 = 36. The
        // coordinates must lie inside the picture, as nothing checks them here.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Any PNG as RGBA (an RGB file reads back opaque).
bool readPng(const fs::path& file, Picture& out) {
    png_image image{};
    // libpng's simplified reader needs a zeroed struct with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // The format still describes the file at this point. It has to be read before the assignment
    // below replaces it with the layout wanted for the output.
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    image.format = PNG_FORMAT_RGBA;
    // The buffer must have its full size before the read is finished, because libpng writes
    // straight into it. The row stride of 0 passed below stands for tightly packed rows.
    out.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// Keeps what it is asked to paint; paints with `brush` when given one.
struct RecordingPainter : RenderTexturePainter {
    // Copies everything it is given, because the list and the buffer belong to the caller and may
    // change or vanish after the call. Calling it again replaces the last record and only `calls`
    // adds up.
    void paint(const DrawList& list, int w, int h, Color4B clear, std::vector<std::uint8_t>& rgba) override {
        ++calls;
        nodes.clear();
        for (const DrawCommand& c : list.commands()) nodes.push_back(c.node);
        commands = list.commands();
        width = w;
        height = h;
        clearColor = clear;
        // Taken before the brush runs, so tests can see the buffer as it arrived. Without a brush
        // the pixels go back unchanged.
        received = rgba;
        if (brush) brush(rgba);
    }

    int calls = 0;
    std::vector<const Node*> nodes;
    std::vector<DrawCommand> commands;
    int width = 0;
    int height = 0;
    Color4B clearColor;
    std::vector<std::uint8_t> received;
    std::function<void(std::vector<std::uint8_t>&)> brush;
};

// A fresh writable directory, a director, the test's log lines; a painter installed on demand
// and taken away afterwards.
class RenderTextureTest : public ::testing::Test {
protected:
    // `root` and `data` are already set when this body runs. Removing the tree first clears what
    // an earlier run with the same process id may have left.
    RenderTextureTest() {
        fs::remove_all(root);
        fs::create_directories(data);
    }
    ~RenderTextureTest() override {
        // The painter is a member and is about to be destroyed, so the global pointer must stop
        // referring to it first.
        RenderTexture::setPainter(previousPainter);
        removeLogSink(sink);
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Static because it initialises `root` while the fixture is still being built. Process id and
    // test name keep parallel runs apart. A parameterised test has a slash in its name, which
    // would make a nested directory, so it becomes an underscore.
    static fs::path freshRoot() {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        return fs::temp_directory_path() / ("vantaloo-rendertexture-" + std::to_string(::getpid()) + "-" + test);
    }
    // Call it once per test: a second call would store this fixture's own painter as the previous
    // one, and the destructor would put back a pointer to a dying object.
    void installPainter() { previousPainter = RenderTexture::setPainter(&painter); }
    size_t linesContaining(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }
    // Looks at one level only. The sorted set makes comparisons independent of the order in which
    // the file system lists its entries.
    static std::set<std::string> entries(const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
    static Sprite* sprite(const std::string& name, const Vec2& at) {
        Sprite* s = Sprite::createWithTexture(Texture2D::create(name, "", {40, 20}, true));
        s->setPosition(at);
        return s;
    }

    // `root` must stay declared above `data`, which is built from it.
    fs::path root = freshRoot();
    fs::path data = root / "data";
    std::vector<std::string> lines;
    int sink = addLogSink([this](const std::string& line) { lines.push_back(line); });
    Director director;
    RecordingPainter painter;
    // Starts as the current painter, so the destructor restores the right one even in tests that
    // install none.
    RenderTexturePainter* previousPainter = RenderTexture::getPainter();
};

// --- the saved picture --------------------------------------------------------------------------

struct ClearCase {
    const char* name;
    int width;
    int height;
    // When false the test calls plain begin() and the four components below are not used.
    bool clears;
    float r, g, b, a;
    bool rgbOnly;
    // The colour as read back, so its alpha is 255 whenever the file is saved as RGB.
    Color4B expected;
};

class RenderTextureClear : public RenderTextureTest, public ::testing::WithParamInterface<ClearCase> {};

// No painter is installed by this test, so the saved pixels come from the clear alone, or stay at
// zero without one.
TEST_P(RenderTextureClear, SavesAPngOfItsSizeInTheClearColour) {
    const ClearCase c = GetParam();
    RenderTexture* target = RenderTexture::create(c.width, c.height);
    ASSERT_NE(target, nullptr);
    if (c.clears) {
        target->beginWithClear(c.r, c.g, c.b, c.a);
    } else {
        target->begin();
    }
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png", data.string(), c.rgbOnly));

    EXPECT_EQ(entries(data), std::set<std::string>{"Image_Save.png"}) << "no temporary file is left";
    Picture picture;
    ASSERT_TRUE(readPng(data / "Image_Save.png", picture));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.alpha, !c.rgbOnly);
    // ASSERT stops at the first wrong pixel; the window-sized case alone has 786432 of them.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) ASSERT_EQ(picture.at(x, y), c.expected) << x << "," << y;
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Components are clamped to 0-1 and scaled to 255 with rounding: 0.2 gives 51, and 0.5 gives
// 127.5, which becomes 128. In the clamping case -1 and NaN both become 0 and 2 becomes 255.
// Unequal sides would reveal a swapped width and height.
INSTANTIATE_TEST_SUITE_P(
    Colours, RenderTextureClear,
    ::testing::Values(
        ClearCase{"OpaqueRed", 64, 32, true, 1, 0, 0, 1, true, {255, 0, 0, 255}},
        ClearCase{"TranslucentKept", 7, 5, true, 0.2f, 0.4f, 0.6f, 0.5f, false, {51, 102, 153, 128}},
        ClearCase{"AlphaDroppedForRgb", 3, 9, true, 0.2f, 0.4f, 0.6f, 0.5f, true, {51, 102, 153, 255}},
        ClearCase{"WindowSizedWithoutClear", 768, 1024, false, 0, 0, 0, 0, false, {0, 0, 0, 0}},
        ClearCase{
            "ComponentsClamped", 2, 2, true, -1, 2, std::numeric_limits<float>::quiet_NaN(), 1, true, {0, 255, 0, 255}},
        ClearCase{"OnePixel", 1, 1, true, 0, 0, 1, 1, true, {0, 0, 255, 255}}),
    ByName());

TEST_F(RenderTextureTest, SavingAgainReplacesThePreviousImage) {
    RenderTexture* target = RenderTexture::create(4, 4);
    target->beginWithClear(0, 0, 1, 1);
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png", data.string()));
    target->beginWithClear(1, 1, 0, 1);
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png", data.string()));

    Picture picture;
    ASSERT_TRUE(readPng(data / "Image_Save.png", picture));
    // The last pixel of the last row shows that the new image was written through to its end.
    EXPECT_EQ(picture.at(3, 3), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(entries(data), std::set<std::string>{"Image_Save.png"});
}

// --- refusals -----------------------------------------------------------------------------------

TEST_F(RenderTextureTest, RefusesNamesThatAreNotPlain) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // Anything with a separator, a backslash, a control character such as the newline or two dots
    // in a row is refused, even "x..png", which names no parent directory. The parent path and the
    // absolute one both point into `root`, where the listing below would show a stray file.
    const std::vector<std::string> names = {
        "",         ".",      "..",           "../escape.png", "sub/inner.png", (root / "abs.png").string(),
        "a\\b.png", "x..png", "new\nline.png"};
    for (const std::string& name : names) {
        // Emptied for each name, so the count of one belongs to that name alone.
        lines.clear();
        EXPECT_FALSE(target->saveToFile(name, data.string())) << name;
        EXPECT_EQ(linesContaining("is not a plain file name"), 1u) << name;
    }
    EXPECT_TRUE(entries(data).empty());
    EXPECT_EQ(entries(root), std::set<std::string>{"data"}) << "nothing escaped the directory";
}

TEST_F(RenderTextureTest, MissingDirectoryWritesNothing) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // The directory is expected to exist already; the listing of `root` below shows that saving
    // does not create it.
    EXPECT_FALSE(target->saveToFile("Image_Save.png", (root / "absent").string()));
    EXPECT_EQ(linesContaining("not saved"), 1u);
    // An empty directory is refused with a message of its own and is not taken as the current one.
    EXPECT_FALSE(target->saveToFile("Image_Save.png", ""));
    EXPECT_EQ(linesContaining("no directory"), 1u);
    EXPECT_EQ(entries(root), std::set<std::string>{"data"});
    EXPECT_TRUE(entries(data).empty());
}

TEST_F(RenderTextureTest, SidesOutOfRangeMakeNoTexture) {
    // One bad side is enough for a refusal, whichever it is. The limit itself is allowed: kMaxSide
    // + 1 fails here, while kMaxSide succeeds below.
    const int sides[][2] = {{0, 10}, {10, 0}, {-1, 5}, {RenderTexture::kMaxSide + 1, 1}, {1, 100000}};
    for (const auto& s : sides) {
        lines.clear();
        EXPECT_EQ(RenderTexture::create(s[0], s[1]), nullptr) << s[0] << " x " << s[1];
        EXPECT_EQ(linesContaining("not created"), 1u);
    }
    RenderTexture* widest = RenderTexture::create(RenderTexture::kMaxSide, 1);
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->getContentSize(), Size(RenderTexture::kMaxSide, 1));
}

// --- recording and painting ---------------------------------------------------------------------

TEST_F(RenderTextureTest, PainterReceivesTheRecordedCommands) {
    installPainter();
    // The first four bytes are the pixel at 0, 0, since the buffer begins with the top row.
    painter.brush = [](std::vector<std::uint8_t>& rgba) {  // the top-left pixel red
        const std::uint8_t red[] = {255, 0, 0, 255};
        std::copy(std::begin(red), std::end(red), rgba.begin());
    };
    Layer* layer = Layer::create();
    Sprite* shown = sprite("Main_bg.png", {384, 512});
    Sprite* hidden = sprite("MS_share.png", {166, 100});
    Sprite* onTop = sprite("Main_title.png", {384, 800});
    Sprite* below = sprite("Main_bed.png", {715, 380});
    hidden->setVisible(false);
    onTop->setGlobalZOrder(1);
    below->setGlobalZOrder(-1);
    // The children are added in a different order from the one expected in the painter, so the
    // result must come from the z-orders of -1, 0 and 1 and not from insertion.
    layer->addChild(onTop);
    layer->addChild(shown);
    layer->addChild(hidden);
    layer->addChild(below);

    RenderTexture* target = RenderTexture::create(768, 1024);
    // The target's own position must not leak into what it records. The transforms compared below
    // are those of the layer's tree alone.
    target->setPosition(384, 512);
    target->beginWithClear(0, 0, 1, 1);
    target->visit(layer);
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png", data.string()));

    // One pass followed by one save has to reach the painter exactly once.
    ASSERT_EQ(painter.calls, 1);
    EXPECT_EQ(painter.nodes, (std::vector<const Node*>{below, shown, onTop})) << "hidden left out, global z-order";
    EXPECT_EQ(painter.width, 768);
    EXPECT_EQ(painter.height, 1024);
    EXPECT_EQ(painter.clearColor, (Color4B{0, 0, 255, 255}));
    ASSERT_EQ(painter.received.size(), 768u * 1024u * 4u);
    // Byte 2 is the blue of the first pixel. The painter's copy was made before the brush turned
    // that pixel red.
    EXPECT_EQ(painter.received[2], 255) << "the image starts as the clear colour";
    for (const DrawCommand& c : painter.commands) {
        EXPECT_EQ(c.kind, DrawCommand::Kind::Picture);
        EXPECT_EQ(c.world.apply(Vec2{0, 0}), c.node->convertToWorldSpace({0, 0})) << "in the texture's space";
    }
    // Index 1 is the sprite with the default z-order, between the one below and the one on top.
    EXPECT_EQ(painter.commands[1].picture, "Main_bg.png");

    Picture picture;
    ASSERT_TRUE(readPng(data / "Image_Save.png", picture));
    EXPECT_EQ(picture.at(0, 0), (Color4B{255, 0, 0, 255})) << "the painter's pixels are saved";
    // The neighbour and the bottom-left corner keep the clear colour, so the brush changed one
    // pixel and no row was moved.
    EXPECT_EQ(picture.at(1, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(picture.at(0, 1023), (Color4B{0, 0, 255, 255}));
}

TEST_F(RenderTextureTest, RecordsOnlyBetweenBeginAndEnd) {
    RenderTexture* target = RenderTexture::create(100, 100);
    Sprite* s = sprite("Common_HandIndication.png", {50, 50});

    // A visit before any begin is logged and dropped. The one after end() further down is dropped
    // as well, leaving the count at 1.
    target->visit(s);
    EXPECT_EQ(linesContaining("outside begin/end"), 1u);
    EXPECT_TRUE(target->getRecordedCommands().commands().empty());

    target->beginWithClear(0, 0, 0, 1);
    EXPECT_TRUE(target->isRecording());
    target->visit(s);
    target->end();
    EXPECT_FALSE(target->isRecording());
    target->visit(s);
    EXPECT_EQ(target->getRecordedCommands().commands().size(), 1u);

    // Plain begin() keeps both the commands of the earlier pass and its clear colour, hence two
    // commands and still opaque black.
    target->begin();
    target->visit(s);
    target->end();
    EXPECT_EQ(target->getRecordedCommands().commands().size(), 2u) << "begin adds to the earlier passes";
    EXPECT_EQ(target->getClearColor(), (Color4B{0, 0, 0, 255}));

    target->beginWithClear(1, 1, 1, 1);
    EXPECT_TRUE(target->getRecordedCommands().commands().empty()) << "a clear starts afresh";
    // Refused while a pass is open. It must not touch the colour already set, which is why the
    // last check still finds opaque white and not 0, 0, 0, 0.
    target->beginWithClear(0, 0, 0, 0);
    EXPECT_EQ(linesContaining("already begun"), 1u);
    // A null node is logged and leaves the pass open, so the first end() below is a valid one.
    target->visit(nullptr);
    EXPECT_EQ(linesContaining("no node"), 1u);
    target->end();
    // The second call finds no open pass and only logs.
    target->end();
    EXPECT_EQ(linesContaining("end without begin"), 1u);
    EXPECT_EQ(target->getClearColor(), (Color4B{255, 255, 255, 255}));
}

TEST_F(RenderTextureTest, PainterThatLosesPixelsSavesNothing) {
    installPainter();
    // A 16 x 16 image needs 1024 bytes. Ten cannot fill it, so the save has to fail before any
    // file, even a temporary one, is left in the directory.
    painter.brush = [](std::vector<std::uint8_t>& rgba) { rgba.resize(10); };
    RenderTexture* target = RenderTexture::create(16, 16);
    target->beginWithClear(0, 0, 0, 1);
    target->end();
    EXPECT_FALSE(target->saveToFile("Image_Save.png", data.string()));
    EXPECT_EQ(linesContaining("the painter returned 10 bytes"), 1u);
    EXPECT_TRUE(entries(data).empty());
}

}  // namespace
