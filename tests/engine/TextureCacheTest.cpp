#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileRewrite.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::Rewrite;
using testsupport::rewriteFile;
namespace fs = std::filesystem;

namespace {

using testsupport::PrintTo;

// --- a minimal valid PNG: 8-bit greyscale, all black, one stored (uncompressed) deflate stream --

std::uint32_t crc32(const std::string& bytes) {
    // The CRC that PNG chunks carry: the register starts with all bits set, takes in each byte
    // from its low end, and is inverted at the end.
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The checksum that ends a zlib stream. a starts at 1, so zero bytes still count through b: for n
// of them a stays 1 and b is n modulo 65521.
std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const char ch : bytes) {
        a = (a + static_cast<unsigned char>(ch)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// Highest byte first, as PNG stores its numbers: 300 becomes 00 00 01 2c.
void putBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

// The length counts the data alone, while the CRC covers the type as well. An empty chunk such as
// IEND therefore has length 0 but still a CRC.
std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    putBigEndian32(out, crc32(type + data));
    return out;
}

// The sizes are not checked, so tests can also ask for headers that a reader must refuse, such as
// a width of zero.
std::string pngBytes(std::uint32_t width, std::uint32_t height) {
    std::string ihdr;
    putBigEndian32(ihdr, width);
    putBigEndian32(ihdr, height);
    // Built from a list of characters, because a string literal would end at its first zero byte.
    ihdr += std::string{'\x08', '\x00', '\x00', '\x00', '\x00'};  // depth 8, greyscale, no interlace

    // A 37 by 21 picture needs 21 rows of 38 bytes, 798 in all. The cast makes the multiplication
    // run in size_t and not in 32 bits.
    const std::string raw(static_cast<size_t>(height) * (width + 1), '\0');  // filter byte 0 per row
    std::string zlib{'\x78', '\x01'};
    // A stored block has a 16-bit length, so it holds at most 65535 bytes. The at == 0 test
    // guarantees one block even for empty data.
    for (size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        // The low bit marks the last block of the stream.
        zlib.push_back(at + len >= raw.size() ? '\x01' : '\x00');
        // The length and its complement, low byte first, unlike the rest of the file. For 798
        // bytes, 0x031e, this writes 1e 03 e1 fc.
        for (const size_t v : {len, len ^ 0xffffu}) {
            zlib.push_back(static_cast<char>(v & 0xffu));
            zlib.push_back(static_cast<char>((v >> 8) & 0xffu));
        }
        zlib += raw.substr(at, len);
    }
    // Taken over the unpacked rows, not over the blocks just written.
    putBigEndian32(zlib, adler32(raw));

    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", "");
}

// Two search directories (a real pack, then the placeholder pack) in a fresh temporary folder,
// a director whose texture cache uses them, and the log lines of the test.
class TextureCacheTest : public ::testing::Test {
protected:
    // The folder is emptied first in case an earlier process with the same id left files there.
    // Missing-asset reports are reset through a free function, apart from the new director, so
    // that a name reported by an earlier test is logged again here.
    TextureCacheTest() {
        fs::remove_all(root);
        fs::create_directories(pack);
        fs::create_directories(placeholders);
        director.getAssetPaths().setSearchPaths({pack.string(), placeholders.string()});
        resetMissingAssetReports();
        sink = addLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~TextureCacheTest() override {
        // The sink captures this and writes to lines, so it has to go before the members do.
        removeLogSink(sink);
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Creates missing folders, so "ui/button.png" needs no preparation. The temporary stream
    // closes at the end of the statement, so the cache then reads a complete file.
    static void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    size_t linesContaining(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    // Per process and test, so that parallel runs (two build trees) do not share files.
    static fs::path freshRoot() {
        // A parameterised test's name contains a slash, as in "Suite/Empty"; filename() later
        // keeps the part after it, so the result stays a single folder name.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return fs::temp_directory_path() /
               ("vantaloo-textures-" + std::to_string(::getpid()) + "-" + fs::path(test).filename().string());
    }

    // The initialisers depend on this order: the two folders are built from root, and the driver
    // and cache reference need the director.
    fs::path root = freshRoot();
    fs::path pack = root / "pack";
    fs::path placeholders = root / "placeholders";
    Director director;
    FrameDriver driver{director};
    TextureCache& cache = director.getTextureCache();
    std::vector<std::string> lines;
    int sink = 0;
};

// Tests the PNG builder itself: if its output were not readable, the size checks below would say
// nothing about the cache.
TEST_F(TextureCacheTest, WrittenPngIsReadable) {
    write(pack / "hero.png", pngBytes(37, 21));
    Size size;
    ASSERT_TRUE(readPngSize((pack / "hero.png").string(), size));
    EXPECT_EQ(size, (Size{37, 21}));
}

TEST_F(TextureCacheTest, SizeComesFromThePngHeader) {
    write(pack / "hero.png", pngBytes(37, 21));
    write(pack / "ui" / "button.png", pngBytes(12, 300));
    // The manifest deliberately disagrees with the file, so the size shows which source was used.
    director.getAssetManifest().loadFromString(R"({"pictures": {"hero.png": [300, 200]}})");

    Texture2D* hero = cache.addImage("hero.png");
    EXPECT_EQ(hero->getContentSize(), (Size{37, 21}));  // the file wins over the manifest
    EXPECT_FALSE(hero->isPlaceholder());
    EXPECT_EQ(fs::path(hero->getPath()), pack / "hero.png");
    EXPECT_EQ(cache.addImage("ui/button.png")->getContentSize(), (Size{12, 300}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureCacheTest, FirstSearchDirectoryWins) {
    write(pack / "a.png", pngBytes(10, 20));
    write(placeholders / "a.png", pngBytes(30, 40));
    write(placeholders / "b.png", pngBytes(5, 6));

    Texture2D* a = cache.addImage("a.png");
    EXPECT_EQ(a->getContentSize(), (Size{10, 20}));
    EXPECT_EQ(fs::path(a->getPath()), pack / "a.png");
    // Found in the second directory because the first has no such file.
    Texture2D* b = cache.addImage("b.png");
    EXPECT_EQ(b->getContentSize(), (Size{5, 6}));
    EXPECT_EQ(fs::path(b->getPath()), placeholders / "b.png");
}

TEST_F(TextureCacheTest, ManifestSizeWhenTheFileIsAbsent) {
    ASSERT_TRUE(director.getAssetManifest().loadFromString(R"({"pictures": {"a.png": [300, 200]}})"));
    Texture2D* a = cache.addImage("a.png");
    EXPECT_EQ(a->getContentSize(), (Size{300, 200}));
    // A name known to the manifest gets a placeholder of the right size without a log line, as its
    // absence on disk is expected.
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_TRUE(a->getPath().empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureCacheTest, UnknownNameIsLoggedOnceAndGetsAPlaceholder) {
    Texture2D* ghost = cache.addImage("ghost.png");
    EXPECT_EQ(ghost->getContentSize(), (Size{64, 64}));
    EXPECT_TRUE(ghost->isPlaceholder());
    cache.addImage("ghost.png");
    // The purge forgets the texture but not that the name was reported, so the next request builds
    // a new placeholder silently.
    cache.removeAllTextures();
    cache.addImage("ghost.png");  // asked again after a purge: still one line
    cache.addImage("other.png");

    EXPECT_EQ(lines, (std::vector<std::string>{R"(missing asset "ghost.png")", R"(missing asset "other.png")"}));
}

// A header alone is enough for the cache: it never decodes the picture.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string ihdr;
    putBigEndian32(ihdr, width);
    putBigEndian32(ihdr, height);
    // The header's fixed fields again, here with colour type 6. No picture data follows, so a huge
    // claimed size costs a few dozen bytes where pngBytes(65536, 65536) would need over four
    // gigabytes.
    ihdr += std::string{'\x08', '\x06', '\x00', '\x00', '\x00'};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
}

// Files the cache does not take: not a PNG, not a whole one, or a picture past the limits.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* logged;  // in the one log line
};

// Runs the folder and log setup of the base fixture for each row of kBadFiles.
class TextureCacheBadFile : public TextureCacheTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(TextureCacheBadFile, FallsBackToTheManifestWithALogLine) {
    write(pack / "a.png", GetParam().bytes);
    director.getAssetManifest().loadFromString(R"({"pictures": {"a.png": [300, 200]}})");

    Texture2D* a = cache.addImage("a.png");
    EXPECT_EQ(a->getContentSize(), (Size{300, 200}));
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->getPath(), "");
    // A fatal check, because the messages below index lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(linesContaining(R"("a.png")"), 1u) << lines[0];
    EXPECT_EQ(linesContaining(GetParam().logged), 1u) << lines[0];
    // The file exists but is refused, which must not be reported as a missing one.
    EXPECT_EQ(linesContaining("missing asset"), 0u);
}

constexpr const char* kNotAPng = "is not a PNG";
constexpr const char* kNotWhole = "is not a whole PNG";
constexpr const char* kTooLarge = "past what the engine takes";

const BadFile kBadFiles[] = {
    {"Empty", "", kNotAPng},
    {"Text", "not a picture at all, just some text", kNotAPng},
    {"JpegMagic", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20), kNotAPng},
    {"SignatureOnly", std::string("\x89PNG\r\n\x1a\n", 8), kNotAPng},
    {"CutInsideHeader", pngBytes(10, 10).substr(0, 20), kNotAPng},
    {"FirstChunkNotHeader", std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IEND", "") + chunk("IHDR", "0123456789abc"),
     kNotAPng},
    {"ZeroWidth", pngBytes(0, 5), kNotAPng},
    // A header claiming a size over junk: the size of a picture that does not decode is not taken.
    {"HeaderOverJunk", pngHeader(1000, 1000) + std::string(200, 'j'), kNotWhole},
    {"CutShort", pngBytes(10, 10).substr(0, 60), kNotWhole},
    {"ChecksumWrong", pngBytes(10, 10).replace(40, 1, "\x7f"), kNotWhole},
    {"NoImageData", std::string("\x89PNG\r\n\x1a\n", 8) + pngBytes(10, 10).substr(8, 25) + chunk("IEND", ""),
     kNotWhole},
    {"JunkAfterTheEnd", pngBytes(10, 10) + "junk", kNotWhole},
    {"OneTexelWider", pngBytes(16385, 1), kTooLarge},
    {"OneTexelTaller", pngBytes(1, 16385), kTooLarge},
    {"AHeaderClaimingGigapixels", pngHeader(65536, 65536), kTooLarge},
    {"TheFormatsLargest", pngHeader(0x7fffffffu, 0x7fffffffu), kTooLarge},
    {"GigapixelsWithinTheSides", pngHeader(16384, 16384), kTooLarge},
    {"OnePixelPastThePixelLimit", pngHeader(4097, 4096), kTooLarge},
};

// The names become part of the test names, so they must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TextureCacheBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

// A picture much larger than the manifest says is laid out at the manifest's size, so that it
// covers and takes the taps of no more than the picture it stands for.
TEST_F(TextureCacheTest, APictureFarLargerThanItsManifestSizeTakesThatSize) {
    director.getAssetManifest().loadFromString(R"({"pictures": {"wide.png": [300, 200], "twice.png": [300, 200]}})");
    write(pack / "wide.png", pngBytes(601, 100));
    write(pack / "twice.png", pngBytes(600, 400));
    Texture2D* wide = cache.addImage("wide.png");
    EXPECT_EQ(wide->getContentSize(), (Size{300, 200}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(linesContaining(R"("wide.png" is 601 x 100, far larger than its manifest size 300 x 200)"), 1u)
        << lines[0];
    EXPECT_EQ(cache.addImage("twice.png")->getContentSize(), (Size{600, 400}));
    EXPECT_EQ(lines.size(), 1u);
}

// The limit is inclusive: 16384 is accepted, and 16385 in the table above is refused.
TEST_F(TextureCacheTest, APictureAtTheSideLimitIsTaken) {
    write(pack / "a.png", pngBytes(16384, 1));
    Texture2D* a = cache.addImage("a.png");
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(a->getContentSize(), (Size{16384, 1}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureCacheTest, NamesOutsideTheSearchDirectoriesAreNotLookedUp) {
    // These files really exist, so a name that slipped through would yield 7 by 7 or 9 by 9 and
    // not the 64 by 64 placeholder.
    write(root / "secret.png", pngBytes(7, 7));
    write(pack / "a.png", pngBytes(9, 9));
    // The form of the name decides, not where it ends up: "sub/../a.png" and the absolute path of
    // a.png both lead into the pack and are refused too.
    const std::string names[] = {"../secret.png", "sub/../../secret.png",         "../pack/a.png",
                                 "sub/../a.png",  (root / "secret.png").string(), (pack / "a.png").string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(director.getAssetPaths().resolve(name).has_value());
        Texture2D* t = cache.addImage(name);
        EXPECT_EQ(t->getContentSize(), (Size{64, 64}));
        EXPECT_TRUE(t->getPath().empty());
    }
    EXPECT_EQ(linesContaining("missing asset"), std::size(names));
    // The plain name still resolves, so the refusals above are not caused by a wrong search path.
    EXPECT_TRUE(director.getAssetPaths().resolve("a.png").has_value());
}

TEST_F(TextureCacheTest, SameNameGivesTheSameTextureUntilPurged) {
    write(pack / "a.png", pngBytes(10, 20));
    Texture2D* first = cache.addImage("a.png");
    EXPECT_EQ(cache.addImage("a.png"), first);
    EXPECT_EQ(cache.getTextureForKey("a.png"), first);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    Sprite* s = Sprite::create("a.png");
    EXPECT_EQ(s->getTexture(), first);
    // Holds the sprite across the driver step below, as nothing else in the test does.
    RefPtr<Sprite> keep(s);

    // Cached: a changed file is not read again until the cache is purged.
    write(pack / "a.png", pngBytes(11, 22));
    driver.step();
    EXPECT_EQ(cache.addImage("a.png")->getContentSize(), (Size{10, 20}));
    // Drops the cache's own references. The sprite still has its texture, so the old and the new
    // picture exist side by side from here on.
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.addImage("a.png")->getContentSize(), (Size{11, 22}));
    // The sprite keeps the picture it had.
    EXPECT_EQ(keep->getTexture()->getContentSize(), (Size{10, 20}));
    EXPECT_EQ(keep->getTexture()->getName(), "a.png");
}

// A picture's file written again while the cache has let go of it.
struct RewriteRow {
    const char* name;
    std::string before;
    std::string after;
    Rewrite rewrite;
    bool wholeAfter;  // what the entries after the change take the file for
};

const std::string kWhole = pngBytes(10, 10);
const std::string kBroken = pngBytes(10, 10).replace(40, 1, "\x7f");  // a checksum wrong, the size kept

class TextureCacheRewrite : public TextureCacheTest, public ::testing::WithParamInterface<RewriteRow> {};

// A file's chunks are checked once for each version of the file: a picture let go and asked for
// again keeps the verdict while the file keeps its stamp, and a broken file is logged at every
// entry all the same.
TEST_P(TextureCacheRewrite, ChecksTheChunksOnceForEachVersionOfTheFile) {
    const RewriteRow& row = GetParam();
    const fs::path file = pack / "a.png";
    director.getAssetManifest().loadFromString(R"({"pictures": {"a.png": [300, 200]}})");
    auto wholeAtEntry = [&] {
        const bool whole = !cache.addImage("a.png")->isPlaceholder();
        driver.step();  // the frame's pool lets go of the picture, and then the cache
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.size(), 0u);
        return whole;
    };
    write(file, row.before);
    const bool wholeBefore = wholeAtEntry();
    ASSERT_EQ(wholeBefore, row.before == kWhole);
    rewriteFile(file, row.after, row.rewrite);
    EXPECT_EQ(wholeAtEntry(), row.wholeAfter);
    EXPECT_EQ(wholeAtEntry(), row.wholeAfter);
    EXPECT_EQ(linesContaining("is not a whole PNG"), (wholeBefore ? 0u : 1u) + (row.wholeAfter ? 0u : 2u));
}

const RewriteRow kRewrites[] = {
    {"BrokenUnderItsStamp", kWhole, kBroken, Rewrite::InPlace, true},
    {"MendedUnderItsStamp", kBroken, kWhole, Rewrite::InPlace, false},
    {"BrokenAndTouched", kWhole, kBroken, Rewrite::Touched, false},
    {"MendedAndTouched", kBroken, kWhole, Rewrite::Touched, true},
    {"BrokenAndReplaced", kWhole, kBroken, Rewrite::Replaced, false},
    {"GrownWithJunk", kWhole, kWhole + "junk", Rewrite::InPlace, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextureCacheRewrite, ::testing::ValuesIn(kRewrites),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
