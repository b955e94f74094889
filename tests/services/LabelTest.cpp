// Labels and the font library: sizes from the font's metrics, text boxes, wrapping, UTF-8,
// the fallback font for missing or broken files, and what a label draws.
#include "engine/core/AssetManifest.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/services/FontLibrary.h"
#include "engine/services/Label.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include "support/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

using testsupport::ByName;
using testsupport::PrintTo;

// A pack holding a monospaced font under a game-like name (every character one advance wide,
// so wrapped lines can be given in characters) and a file that is no font at all, a manifest
// that lists them and one font that is not in the pack, and the test's log lines.
class LabelTest : public ::testing::Test {
protected:
    // The font library and the missing-asset reports are shared by the whole process, so both are
    // reset here; otherwise a font opened or reported by an earlier test would change the counts.
    // The log sink is added last, which keeps anything logged during setup out of the lines a test
    // examines.
    LabelTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        // This overload throws when the copy fails, so the tests need the font installed at
        // exactly this path.
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root / "Pack Font.ttf");
        std::ofstream(root / "Broken.ttf", std::ios::binary) << "not a font at all";
        director.getAssetPaths().setSearchPaths({root.string()});
        director.getAssetManifest().loadFromString(R"({"fonts": ["Pack Font.ttf", "Listed.ttf", "Broken.ttf"]})");
        FontLibrary::shared().clear();
        resetMissingAssetReports();
        sink = addLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink's lambda holds this fixture's pointer and writes to its lines, so it must be
    // removed before the members are destroyed.
    ~LabelTest() override {
        removeLogSink(sink);
        FontLibrary::shared().clear();
        // With an error code, remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The process id and test name keep the directories of parallel runs apart. A parameterized
    // test's name contains a slash, as in "Name/StoryBox", which would otherwise turn into a
    // nested directory.
    static fs::path freshRoot() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string safe = test;
        std::replace(safe.begin(), safe.end(), '/', '_');
        return fs::temp_directory_path() / ("vantaloo-labels-" + std::to_string(::getpid()) + "-" + safe);
    }

    size_t linesContaining(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    Label* packLabel(const std::string& text, float size, const Size& box = {}) {
        Label* label = Label::createWithTTF(text, "Pack Font.ttf", size, box);
        EXPECT_NE(label, nullptr);
        return label;
    }
    // One character's advance in the pack font.
    float advance(float size) { return FontLibrary::shared().measure(packPath(), size, U"a"); }
    std::string packPath() const { return (root / "Pack Font.ttf").string(); }

    fs::path root = freshRoot();
    Director director;
    std::vector<std::string> lines;
    // The id from addLogSink, kept because the destructor needs it to remove the same sink.
    int sink = 0;
};

// --- size -------------------------------------------------------------------------------------

TEST_F(LabelTest, PackFontIsUsedWithoutAWord) {
    Label* label = packLabel("Well Done!!!...", 55);
    EXPECT_EQ(label->getFontPath(), packPath());
    EXPECT_EQ(label->getFontFile(), "Pack Font.ttf");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(LabelTest, ContentSizeGrowsWithTheTextAndScalesWithTheFontSize) {
    // Ordered by length, 1, 2, 10 and 15 characters, because the loop below expects each width to
    // be strictly greater than the one before.
    const std::vector<std::string> texts = {"0", "/8", "Try Again!", "Well Done!!!..."};
    const std::vector<float> sizes = {13, 26, 52};
    for (const float size : sizes) {
        float previous = 0;
        for (const std::string& text : texts) {
            const Size s = packLabel(text, size)->getContentSize();
            EXPECT_GT(s.width, previous) << text << " at " << size;
            previous = s.width;
            EXPECT_GT(s.height, size) << "a line is taller than the em";
            EXPECT_LT(s.height, 1.5f * size);
        }
    }
    // 52 is four times 13, so both dimensions must grow fourfold to within a thousandth. Metrics
    // rounded to whole pixels at each size would drift further than that.
    for (const std::string& text : texts) {
        const Size small = packLabel(text, sizes[0])->getContentSize();
        const Size large = packLabel(text, sizes[2])->getContentSize();
        EXPECT_NEAR(large.width, 4 * small.width, 1e-3f * large.width) << text;
        EXPECT_NEAR(large.height, 4 * small.height, 1e-3f * large.height) << text;
    }
}

TEST_F(LabelTest, LinesStackAndTheWidestLineIsTheWidth) {
    const Size one = packLabel("abc", 20)->getContentSize();
    // The widest line, "abcdef", has six characters against the three of "abc", hence twice the
    // width; the shorter lines around it must not count.
    const Size three = packLabel("a\nabcdef\nab", 20)->getContentSize();
    EXPECT_FLOAT_EQ(three.height, 3 * one.height);
    EXPECT_NEAR(three.width, 2 * one.width, 1e-3f);
    // Empty text has no lines at all, so the height is zero too, not that of one blank line.
    EXPECT_EQ(packLabel("", 20)->getContentSize(), Size(0, 0));
}

// A box and, for each dimension, whether the content size must come from it. A dimension that is
// not the box's must come from the laid-out text.
struct BoxCase {
    const char* name;
    Size box;
    bool widthIsBox;
    bool heightIsBox;
};

class LabelBox : public LabelTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(LabelBox, ContentSizeIsTheBoxWhereSetAndTheTextElsewhere) {
    const BoxCase c = GetParam();
    const std::string text = "Once upon a time a girl woke up in a very messy room";
    Label* label = packLabel(text, 28, c.box);
    const TextLayout& layout = label->getTextLayout();
    const Size s = label->getContentSize();
    EXPECT_FLOAT_EQ(s.width, c.widthIsBox ? c.box.width : layout.width);
    EXPECT_FLOAT_EQ(s.height,
                    c.heightIsBox ? c.box.height : layout.lineHeight * static_cast<float>(layout.lines.size()));
    // Only the width causes wrapping. The HeightOnly box of 50 leaves the 52 characters on one
    // line, while widths of 325 and 200 are far too narrow for them at size 28.
    EXPECT_EQ(layout.lines.size() > 1, c.box.width > 0) << "wraps only inside a box width";

    label->setString("Hi");
    // "Hi" is much narrower than either box width, so the two can be equal only if the box still
    // decides. Where no width is set, the text's positive width differs from the 0 or -5 given.
    EXPECT_EQ(label->getContentSize().width == c.box.width, c.widthIsBox) << "the box stays when the text changes";
    label->setDimensions(0, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 2 * advance(28)) << "without a box the text decides again";
}

// The last case gives a negative width and a NaN height; both must act as zero does and leave that
// dimension to the text.
INSTANTIATE_TEST_SUITE_P(
    Boxes, LabelBox,
    ::testing::Values(BoxCase{"None", {0, 0}, false, false}, BoxCase{"StoryBox", {325, 400}, true, true},
                      BoxCase{"WidthOnly", {200, 0}, true, false}, BoxCase{"HeightOnly", {0, 50}, false, true},
                      BoxCase{"NegativeAndNaNAreNone", {-5, std::numeric_limits<float>::quiet_NaN()}, false, false}),
    ByName());

// --- wrapping -----------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    const char* text;
    float charsPerLine;  // the box width in characters of the monospaced font; 0 = no box
    // The expected lines, without the spaces or newlines at which the text was broken.
    Lines lines;
};

class LabelWrap : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrap, BreaksAtSpacesThenInsideWordsToFitTheBox) {
    const WrapCase c = GetParam();
    const float size = 20;
    // The box is an exact multiple of the advance, so "one two three" in a box of 13 characters
    // also tests that a line exactly as wide as the box still fits. A count of 0 gives width 0,
    // which means no box.
    Label* label = packLabel(c.text, size, {c.charsPerLine * advance(size), 0});
    const TextLayout& layout = label->getTextLayout();
    EXPECT_EQ(layout.lines, c.lines);
    // Must stop the test on a mismatch, because the loop indexes lineWidths by the expected lines.
    ASSERT_EQ(layout.lineWidths.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        // Counts code points, not bytes: two accented letters take four bytes but are two advances
        // wide.
        const float chars = static_cast<float>(decodeUtf8(c.lines[i]).size());
        EXPECT_NEAR(layout.lineWidths[i], chars * advance(size), 1e-3f) << c.lines[i];
        if (c.charsPerLine > 0) {
            // A line takes at least one character even when the box is narrower, as with 0.5;
            // otherwise wrapping could make no progress.
            EXPECT_LE(chars, std::max(1.0f, c.charsPerLine)) << c.lines[i];
        }
    }
    // Blank lines count towards the height: "a\nb\n" has three, the last one empty. Empty text has
    // none and so has height 0.
    EXPECT_FLOAT_EQ(label->getContentSize().height, layout.lineHeight * static_cast<float>(c.lines.size()));
}

// A word too long for the box starts on a new line instead of filling up the current one: "ab
// cdefgh" at 4 gives "ab", "cdef", "gh", not "ab c" first. Spaces are dropped at a wrap but kept
// at the start of the text. "three four" has ten characters, one too many for a box of 9, so it
// wraps again after the newline.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelWrap,
    ::testing::Values(WrapCase{"FitsOnOneLine", "one two three", 13, {"one two three"}},
                      WrapCase{"TwoWordsThenOne", "one two three", 7, {"one two", "three"}},
                      WrapCase{"WordPerLine", "one two three", 5, {"one", "two", "three"}},
                      WrapCase{"SpacesAtABreakAreEaten", "one   two", 4, {"one", "two"}},
                      WrapCase{"OpeningSpacesStay", "  lead", 10, {"  lead"}},
                      WrapCase{"LongWordBrokenBetweenCharacters", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"LongWordAfterAShortOne", "ab cdefgh", 4, {"ab", "cdef", "gh"}},
                      WrapCase{"NarrowerThanOneCharacter", "abc", 0.5f, {"a", "b", "c"}},
                      WrapCase{"NewlinesBreakWithoutABox", "a\nb\n", 0, {"a", "b", ""}},
                      WrapCase{"NewlinesAndWrapping", "one two\nthree four", 9, {"one two", "three", "four"}},
                      WrapCase{"CarriageReturnsDropped", "line\r\nnext", 0, {"line", "next"}},
                      WrapCase{"NoBoxNoWrap", "one two three", 0, {"one two three"}},
                      WrapCase{"MultiByteCharactersStayWhole",
                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                               2,
                               {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
                      WrapCase{"EmptyTextHasNoLines", "", 5, {}}),
    ByName());

// --- UTF-8 ------------------------------------------------------------------------------------

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
    bool valid;  // encoding the code points gives the bytes back
};

class LabelUtf8 : public LabelTest, public ::testing::WithParamInterface<Utf8Case> {};

TEST_P(LabelUtf8, TextIsMeasuredByCodePoint) {
    const Utf8Case c = GetParam();
    EXPECT_EQ(decodeUtf8(c.bytes), c.codePoints);
    if (c.valid) {
        // Malformed input is left out because it cannot round-trip: each replacement character
        // encodes as EF BF BD, not as the byte it stands for.
        EXPECT_EQ(encodeUtf8(c.codePoints), c.bytes);
    }
    const float chars = static_cast<float>(c.codePoints.size());
    // Multiplying by one advance works only because the font is monospaced; the replacement
    // character must be as wide as a letter.
    EXPECT_NEAR(packLabel(c.bytes, 30)->getContentSize().width, chars * advance(30), 1e-3f);
    // Without a readable font the estimate still counts characters, not bytes.
    EXPECT_FLOAT_EQ(FontLibrary::shared().measure("", 10, decodeUtf8(c.bytes)), 6.0f * chars);
}

// A malformed sequence yields one replacement per byte, not one for the whole: the cut-off E2 9C
// gives two, the surrogate ED A0 80 three and F4 90 80 80, just past the last code point, four.
// The StrayByte literal is split because a hex escape takes every hex digit after it and would
// swallow the "b".
INSTANTIATE_TEST_SUITE_P(Texts, LabelUtf8,
                         ::testing::Values(Utf8Case{"Ascii", "Phase_1", U"Phase_1", true},
                                           Utf8Case{"TwoByte", "h\xC3\xA9llo", U"h\u00E9llo", true},
                                           Utf8Case{"ThreeByte", "ok \xE2\x9C\x93", U"ok \u2713", true},
                                           Utf8Case{"FourByte", "\xF0\x9F\x98\x80!", U"\U0001F600!", true},
                                           Utf8Case{"StrayByte",
                                                    "a\xFF"
                                                    "b",
                                                    U"a\uFFFDb", false},
                                           Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD", false},
                                           Utf8Case{"Truncated", "x\xE2\x9C", U"x\uFFFD\uFFFD", false},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
                                           Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD",
                                                    false}),
                         ByName());

TEST_F(LabelTest, EncodingReplacesWhatUtf8CannotCarry) {
    EXPECT_EQ(encodeUtf8(std::u32string{U'a', char32_t{0xD800}, U'b'}),
              "a\xEF\xBF\xBD"
              "b");
    // 0x110000 is the first value past the end of Unicode, whose last code point is 0x10FFFF.
    EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

// --- missing fonts ------------------------------------------------------------------------------

struct MissingCase {
    const char* name;
    const char* fontFile;
    bool missingAsset;  // the manifest lacks it
    // The words expected right after the quoted font name in the log, as in: font "Broken.ttf"
    // unreadable.
    const char* reason;
};

class LabelMissingFont : public LabelTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LabelMissingFont, FallsBackToTheBundledFontAndSaysSoOnce) {
    const MissingCase c = GetParam();
    const std::string fallback = FontLibrary::shared().fallbackPath();
    const std::string said = std::string("font \"") + c.fontFile + "\" " + c.reason;
    // Three labels with the same font: each must fall back and draw, yet the counts after the loop
    // allow one report for all of them together.
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::createWithTTF("Try Again!", c.fontFile, 55);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontPath(), fallback);
        // The label keeps the name it was asked for even though its path is the fallback's, so a
        // caller can still see which font was wanted.
        EXPECT_EQ(label->getFontFile(), c.fontFile);
        EXPECT_GT(label->getContentSize().width, 0);
        DrawList list;
        label->visit(list, AffineTransform::identity());
        // Must stop the test if the count differs, since the next check reads the first command.
        ASSERT_EQ(list.commands().size(), 1u);
        EXPECT_EQ(list.commands()[0].label->fontPath, fallback) << "draws with the file it measured with";
    }
    EXPECT_EQ(linesContaining(said), 1u) << "once per font name";
    EXPECT_EQ(linesContaining(fallback), 1u);
    // This report depends on the manifest alone. Listed.ttf has no file on disk but is in the
    // manifest, so it gets the font message and no missing-asset line.
    EXPECT_EQ(linesContaining(std::string("missing asset \"") + c.fontFile + "\""), c.missingAsset ? 1u : 0u);
    EXPECT_TRUE(FontLibrary::shared().canOpen(fallback)) << "the fallback itself is readable";
}

// Each case fails at a different point: Cookies.ttf is in neither the manifest nor the pack,
// Listed.ttf only lacks its file, and Broken.ttf is listed and present but holds no font data. The
// path with ".." is not an entry of the manifest, although the file name after it is.
INSTANTIATE_TEST_SUITE_P(Fonts, LabelMissingFont,
                         ::testing::Values(MissingCase{"NotInManifest", "Cookies.ttf", true, "not found"},
                                           MissingCase{"ListedButAbsent", "Listed.ttf", false, "not found"},
                                           MissingCase{"NotAFont", "Broken.ttf", false, "unreadable"},
                                           MissingCase{"ClimbsOutOfThePack", "../Pack Font.ttf", true, "not found"}),
                         ByName());

TEST_F(LabelTest, UnreadableFontIsTriedOnceAndEstimated) {
    FontLibrary& fonts = FontLibrary::shared();
    const std::string broken = (root / "Broken.ttf").string();
    EXPECT_FALSE(fonts.canOpen(broken));
    // The second call must answer from the remembered failure; another attempt would log a second
    // "cannot be read" line.
    EXPECT_FALSE(fonts.canOpen(broken));
    EXPECT_EQ(linesContaining("cannot be read"), 1u);
    // A file that failed to open is remembered but not counted as an open face. The count starts
    // from zero because the fixture cleared the library.
    EXPECT_EQ(fonts.openFaceCount(), 0u);
    // Without metrics a character counts as 0.6 of the size and a line as 1.2 of it: three
    // characters at 20 are 36 wide and 24 high.
    EXPECT_FLOAT_EQ(fonts.measure(broken, 20, U"abc"), 3 * 0.6f * 20);
    EXPECT_FLOAT_EQ(fonts.lineHeight(broken, 20), 1.2f * 20);
    EXPECT_TRUE(fonts.canOpen(packPath()));
    EXPECT_EQ(fonts.openFaceCount(), 1u);
}

TEST_F(LabelTest, FontSizesThatCannotBeDrawnMakeNoLabel) {
    for (const float size :
         {0.0f, -28.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Cleared for each size, so the single "not created" line must come from this very call:
        // the refusal is logged every time, unlike a missing font, which is reported once per
        // name.
        lines.clear();
        EXPECT_EQ(Label::createWithTTF("0", "Pack Font.ttf", size), nullptr) << size;
        EXPECT_EQ(linesContaining("not created"), 1u) << size;
    }
}

// --- drawing ------------------------------------------------------------------------------------

TEST_F(LabelTest, DrawsOneLabelCommandWithItsLook) {
    Label* label = Label::createWithTTF("/8", "Pack Font.ttf", 50, {}, TextHAlign::Center, TextVAlign::Bottom);
    ASSERT_NE(label, nullptr);
    // The node's colour and the text colour stay separate up to the draw command: this one goes to
    // the command itself and the next to its label data. Opacity 128 is likewise passed on
    // unmultiplied, leaving the text's alpha at 200.
    label->setColor({4, 164, 255});
    label->setTextColor({10, 20, 30, 200});
    label->enableShadow({105, 53, 143, 255}, {2, -2}, 2);
    label->setOpacity(128);
    label->setPosition(100, 80);

    DrawList list;
    // With an identity parent transform, the command's world transform is the label's own, so it
    // can be compared with convertToWorldSpace below.
    label->visit(list, AffineTransform::identity());
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Label);
    EXPECT_EQ(c.node, label);
    EXPECT_EQ(c.size, label->getContentSize());
    EXPECT_EQ(c.color, (Color3B{4, 164, 255})) << "the node's colour tints the text";
    EXPECT_EQ(c.opacity, 128);
    EXPECT_EQ(c.world.apply(Vec2{0, 0}), label->convertToWorldSpace({0, 0}));
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(c.label->text, "/8");
    EXPECT_EQ(c.label->fontPath, packPath());
    EXPECT_FLOAT_EQ(c.label->fontSize, 50);
    EXPECT_EQ(c.label->hAlign, TextHAlign::Center);
    EXPECT_EQ(c.label->vAlign, TextVAlign::Bottom);
    EXPECT_EQ(c.label->textColor, (Color4B{10, 20, 30, 200}));
    EXPECT_TRUE(c.label->shadow);
    EXPECT_EQ(c.label->shadowColor, (Color4B{105, 53, 143, 255}));
    EXPECT_EQ(c.label->shadowOffset, Size(2, -2));
    EXPECT_EQ(c.label->shadowBlur, 2);

    // The changes from here on are made after the first visit, to show that the recorded command
    // holds its own copy of the look and does not read it from the live label.
    label->enableShadow({0, 0, 0, 255}, {1, 1}, -4);
    EXPECT_EQ(label->isShadowEnabled(), true);
    label->setString("7");
    label->setAlignment(TextHAlign::Right, TextVAlign::Center);
    EXPECT_EQ(c.label->text, "/8") << "a drawn frame keeps what it drew";
    EXPECT_EQ(c.label->hAlign, TextHAlign::Center);
    // A second list leaves the first one untouched, so the reference c stays valid and both frames
    // can be compared.
    DrawList next;
    label->visit(next, AffineTransform::identity());
    EXPECT_EQ(next.commands()[0].label->text, "7");
    EXPECT_EQ(next.commands()[0].label->hAlign, TextHAlign::Right);
    EXPECT_EQ(next.commands()[0].label->shadowBlur, 0) << "a negative blur is none";
}

TEST_F(LabelTest, DescriptionKeepsTheTextOnOneLine) {
    const std::string d = packLabel("Well \"Done\"\nnow", 28)->describe();
    // Once the C++ escapes are resolved, the text searched for has a backslash before each inner
    // quote and a backslash followed by the letter n in place of the line break.
    EXPECT_NE(d.find("text=\"Well \\\"Done\\\"\\nnow\""), std::string::npos) << d;
    EXPECT_EQ(d.find('\n'), std::string::npos) << d;
    EXPECT_NE(d.find("font=\"Pack Font.ttf\""), std::string::npos) << d;
}

}  // namespace
