/*
 * Checks a key-value settings store from both sides: through its typed getters and setters, and
 * through the XML file it keeps on disk. The usual path is to set values in one SettingsStore,
 * flush and save, then open a second store on the same path, so that what is read back must have
 * come from the file. Other cases plant a file, pipe, link or directory first and look at what the
 * constructor makes of it. LogCapture stands before the calls whose log lines are counted, since
 * an expected silence is as much a part of the contract as an expected message. The last cases
 * cover the engine's frame loop, which does the saving in the running game, and the observer that
 * reports writes and flushes as text.
 */
#include "engine/core/Log.h"
#include "engine/services/Engine.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SettingsStore.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/StoreTest.h"
#include "support/TestSupport.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

using testsupport::LogCapture;

constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

// A flush and the save at the end of its frame.
bool flushNow(SettingsStore& store) {
    // Both calls are needed: flush alone leaves the file as it was until a save, which the engine
    // otherwise runs for the frame. The result is that of save, so callers assert on it to learn
    // whether the file was written.
    store.flush();
    return store.save();
}

class SettingsStoreTest : public testsupport::StoreTest {
protected:
    // The base class receives a directory label and the file name; the tests then work with path_
    // for the store and dir_ for whatever they put beside it.
    SettingsStoreTest() : StoreTest("settings", "prefs.xml") {}
};

TEST_F(SettingsStoreTest, EveryTypeRoundTripsThroughANewStoreAndAWriteMayChangeTheType) {
    {
        // The inner scope ends this store before the second one opens the same path, so nothing
        // checked below can come from its memory.
        SettingsStore store(path_);
        store.setBoolForKey("Ad_Gravity_Bottom", true);
        store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("SpineResetData", 1000);
        store.setFloatForKey("Scale_Ratio", 0.91f);
        store.setStringForKey("1000", "Girl.atlas");
        // The same key is written as a string and then as an int. The second write has to replace
        // the entry, not add one, because a file that holds a key twice is refused as a whole when
        // it is next read.
        store.setStringForKey("changes", "a string first");
        store.setIntegerForKey("changes", 7);
        ASSERT_TRUE(flushNow(store));
    }
    LogCapture log;
    SettingsStore store(path_);
    EXPECT_TRUE(store.getBoolForKey("Ad_Gravity_Bottom"));
    // The default is the opposite of the stored value, so a lost entry would return true and fail
    // here instead of passing unnoticed.
    EXPECT_FALSE(store.getBoolForKey("IsAppOpenFirsTime_Spine", true));
    EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("SpineResetData"), 1000);
    // Exact equality is intended: 0.91 has no exact binary form, so the decimal text in the file
    // must carry enough digits to parse back to the same float.
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.91f);
    EXPECT_EQ(store.getStringForKey("1000"), "Girl.atlas");
    EXPECT_EQ(store.getIntegerForKey("changes"), 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsStoreTest, AMissingFileIsAnEmptyStoreOfDefaultsWithoutALogLine) {
    // Captures before the store is built, because the constructor is what reads the file and would
    // log about it.
    LogCapture log;
    SettingsStore store(path_);
    EXPECT_FALSE(store.getBoolForKey("IsLocalAppLanguage"));
    // A second read of the same absent key with another default shows that the first read did not
    // store its own default.
    EXPECT_TRUE(store.getBoolForKey("IsLocalAppLanguage", true));
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID"), 0);
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID", 13), 13);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.0f);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio", 2.5f), 2.5f);
    EXPECT_EQ(store.getStringForKey("1000"), "");
    EXPECT_EQ(store.getStringForKey("1000", "none"), "none");
    EXPECT_TRUE(log.lines.empty());
    // Opening and reading must leave the disk alone: no empty file is created, and nothing is set
    // aside when there was nothing to read.
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(path_ + ".bad"));
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnlyAtFlush) {
    SettingsStore store(path_);
    store.setIntegerForKey("SpineIndex", 1);
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 1);
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(flushNow(store));
    store.setIntegerForKey("SpineIndex", 2);
    // A temporary store reads the file afresh. It still finds 1 while the first store already
    // holds 2 in memory, so an unflushed write is visible to its own store and not on disk.
    EXPECT_EQ(SettingsStore(path_).getIntegerForKey("SpineIndex"), 1);
    ASSERT_TRUE(flushNow(store));
    EXPECT_EQ(SettingsStore(path_).getIntegerForKey("SpineIndex"), 2);
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndLogsOneLine) {
    SettingsStore store(path_);
    store.setBoolForKey("bool", true);
    store.setIntegerForKey("int", 5);
    store.setFloatForKey("float", 1.5f);
    store.setStringForKey("string", "text");
    // Each key is named after the type it holds; each reader tells whether it got the stored value
    // when the types match and its default otherwise.
    struct Reader {
        const char* type;
        // The stored values differ from the defaults passed in (true against false, 5 against -1,
        // 1.5 against -1, "text" against "def"), so one comparison tells a real read from a
        // fallback. For the bool reader the result simply equals same.
        std::function<bool(const char* key, bool same)> read;
    } readers[] = {
        {"bool", [&](const char* key, bool same) { return store.getBoolForKey(key, false) == same; }},
        {"int", [&](const char* key, bool same) { return store.getIntegerForKey(key, -1) == (same ? 5 : -1); }},
        {"float",
         [&](const char* key, bool same) { return store.getFloatForKey(key, -1.0f) == (same ? 1.5f : -1.0f); }},
        {"string",
         [&](const char* key, bool same) { return store.getStringForKey(key, "def") == (same ? "text" : "def"); }},
    };
    // Runs all sixteen pairs of held and requested type. Four match and must be silent; the other
    // twelve, such as the int 5 read as a float, must give the default and one log line. No
    // conversion takes place, not even from int to float.
    for (const auto& holder : readers) {
        const char* held = holder.type;
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(held) + " read as " + reader.type);
            // One side is made a std::string so that the text is compared; two const char pointers
            // would compare addresses.
            const bool same = std::string(held) == reader.type;
            LogCapture log;
            EXPECT_TRUE(reader.read(held, same));
            // An ASSERT, not an EXPECT, because the lines below index log.lines[0] and must not
            // run on an empty list.
            ASSERT_EQ(log.lines.size(), same ? 0u : 1u);
            if (!same) {
                // rfind with position 0 can match at the very start alone, which makes this a
                // prefix test. The next check wants the key in quotes, so that the message tells
                // which entry was misread.
                EXPECT_EQ(log.lines[0].rfind("engine:", 0), 0u) << log.lines[0];
                EXPECT_NE(log.lines[0].find(std::string("\"") + held + "\""), std::string::npos) << log.lines[0];
            }
        }
    }
}

TEST_F(SettingsStoreTest, FloatsReadBackBitIdentical) {
    // The corners of the format: both zeros, the smallest denormal, the limits and both
    // infinities. 1e-45f rounds to the same value as denorm_min; the repeat does no harm, since
    // keys come from the index and not from the value.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.91f,
                                 0.1f,
                                 1.0f / 3.0f,
                                 3.14159265f,
                                 -123456.789f,
                                 1e-45f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::epsilon(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // The seed is a constant, so the run does not depend on the time or the machine's entropy.
    engine::RandomSource bits(20240611);
    while (values.size() < 2000) {
        // Takes 32 random bits as a float, which spreads the samples over signs and exponents,
        // denormals included, where random decimal numbers would cluster. NaNs are left out
        // because the check below compares bits; a NaN gets a check of its own at the end. The
        // sixteen values above are filled up to 2000.
        const float f = std::bit_cast<float>(bits.next32());
        if (!std::isnan(f)) values.push_back(f);
    }
    {
        SettingsStore store(path_);
        for (std::size_t i = 0; i < values.size(); ++i) store.setFloatForKey("f" + std::to_string(i), values[i]);
        store.setFloatForKey("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(flushNow(store));
    }
    SettingsStore store(path_);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compares bit patterns because == would accept 0.0f for -0.0f and so miss a lost sign.
        // The default 42.0f makes a missing entry show up as a wrong value, also where the
        // expected one is zero.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(store.getFloatForKey("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << values[i];
    }
    // The one demand on a NaN is that it stays a NaN; its sign and payload bits are not compared.
    EXPECT_TRUE(std::isnan(store.getFloatForKey("nan")));
}

TEST_F(SettingsStoreTest, AwkwardStringsRoundTripExactlyAsKeysAndAsValues) {
    // Chosen for what XML does to plain text. A parser turns a raw carriage return into a line
    // feed, and a raw tab or line feed in an attribute into a space, so these need character
    // references. "]]>" may not stand raw in text, and "&#10; written out" must come back as those
    // characters and not as a line break, which takes an escaped ampersand.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "double \" and single ' quotes",
        "<tag attr=\"x\"> & &amp; ]]> >",
        "line\nbreak",
        "\n",
        "tab\there",
        "carriage\rreturn",
        "windows\r\nline\r\n",
        "  leading and trailing  ",
        "   ",
        " \t\r\n ",
        "back\\slash",
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x90\xb1",
        "delete \x7f",
        "&#10; written out",
    };
    {
        SettingsStore store(path_);
        // Each text goes in twice, since a key lands in an attribute and a value in element text,
        // and the two have different rules for quotes and white space. The empty string is a valid
        // key too.
        for (const auto& text : texts) {
            store.setStringForKey(text, text);
            store.setStringForKey("value of " + text, text);
        }
        ASSERT_TRUE(flushNow(store));
    }
    LogCapture log;
    SettingsStore store(path_);
    for (const auto& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        // "absent" as default tells an entry that was lost from one that holds the empty string.
        EXPECT_EQ(store.getStringForKey(text, "absent"), text);
        EXPECT_EQ(store.getStringForKey("value of " + text, "absent"), text);
    }
    EXPECT_TRUE(log.lines.empty());
}

// Texts no XML 1.0 document can hold, not even as character references.
const std::vector<std::pair<const char*, std::string>> kUnwritable = {
    {"NUL", std::string("a\0b", 3)},
    {"start of heading", "a\x01b"},
    {"escape", "\x1b[31m red"},
    {"unit separator", "a\x1f"},
    {"a byte that starts nothing", "caf\xff"},
    {"an overlong slash", "\xc0\xaf"},
    {"a surrogate", "\xed\xa0\x80"},
    {"U+FFFE", "\xef\xbf\xbe"},
    {"a cut sequence", "\xe6\x97"},
};

TEST_F(SettingsStoreTest, TextThatXmlCannotCarryIsRefusedWithALogLine) {
    SettingsStore store(path_);
    std::vector<std::string> seen;
    // The list is not cleared between cases, so a single refused write that still reached the
    // observer would fail from that case on.
    store.setObserver([&](const std::string& text) { seen.push_back(text); });
    for (const auto& [name, text] : kUnwritable) {
        SCOPED_TRACE(name);
        LogCapture log;
        // Three writes for each text: as a key with a good value, as a value under a good key, and
        // as a key for an int. Each must be refused with one log line, so the check applies to
        // keys whatever the type of the value.
        store.setStringForKey(text, "value");
        store.setStringForKey("key", text);
        store.setIntegerForKey(text, 1);
        EXPECT_EQ(log.lines.size(), 3u);
        EXPECT_TRUE(seen.empty());
        // A refused value leaves no entry behind, not even an empty one. The count of log lines
        // was taken before these reads, so they cannot disturb it.
        EXPECT_EQ(store.getStringForKey("key", "absent"), "absent");
        EXPECT_EQ(store.getIntegerForKey(text, -1), -1);
    }
}

// What a strict reader of the file finds: every entry's element, name and value or text.
std::vector<std::string> readStrictly(const std::string& document, std::string& error) {
    // State shared by the expat callbacks. They are plain C function pointers, so the lambdas
    // capture nothing and reach this object through the user data pointer.
    struct Reader {
        std::vector<std::string> entries;
        std::string text;
        bool inString = false;
    } reader;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* element, const XML_Char** attributes) {
            auto& r = *static_cast<Reader*>(data);
            std::string entry = element;
            // expat passes attributes as a null-terminated array that alternates name and value,
            // hence the step of two. An int element with name k and value 3 becomes "int name=k
            // value=3".
            for (const XML_Char** a = attributes; *a; a += 2) entry += std::string(" ") + a[0] + "=" + a[1];
            r.entries.push_back(entry);
            r.inString = std::string(element) == "string";
            // Clearing at each start tag keeps the indentation between elements out of the next
            // string's text.
            r.text.clear();
        },
        [](void* data, const XML_Char*) {
            auto& r = *static_cast<Reader*>(data);
            // Text is added for string elements alone; for the others it would be just layout. As
            // the store writes no element inside a string, back() is still the entry that is now
            // closing.
            if (r.inString) r.entries.back() += " text=" + r.text;
            r.inString = false;
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
        // Appends, because expat may deliver one run of text in several calls, for instance around
        // a character reference or a line break.
        static_cast<Reader*>(data)->text.append(s, static_cast<size_t>(length));
    });
    // The final argument marks this as the whole document, so an unclosed root counts as an error.
    // On failure error is set and the entries met before that point are still returned; on success
    // error is left untouched.
    if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) != XML_STATUS_OK)
        error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return reader.entries;
}

TEST_F(SettingsStoreTest, AStrictXmlReaderReadsWhatTheStoreWritesAsTheStoreHoldsIt) {
    const std::vector<std::string> texts = {
        "plain", "<&>\"'", "tab\there", "line\nbreak", "delete \x7f", "caf\xc3\xa9 \xf0\x9f\x90\xb1", "\xef\xbf\xbd"};
    SettingsStore store(path_);
    for (const std::string& text : texts) store.setStringForKey("k " + text, text);
    // These values are refused, and their names are missing from the expected list below, so any
    // trace of one in the file breaks the comparison.
    for (const auto& [name, text] : kUnwritable) store.setStringForKey(name, text);
    store.setBoolForKey("b", true);
    store.setFloatForKey("f", 0.5f);
    ASSERT_TRUE(flushNow(store));

    std::string error;
    const std::vector<std::string> entries = readStrictly(readFile(path_), error);
    EXPECT_EQ(error, "");
    std::vector<std::string> expected = {"map", "boolean name=b value=true", "float name=f value=0.5"};
    for (const std::string& text : texts) expected.push_back("string name=k " + text + " text=" + text);
    // Sorting starts after the first element to keep the root, "map", in front, since it is the
    // first start tag the reader meets. The rest is compared without regard to the order in the
    // file.
    std::sort(expected.begin() + 1, expected.end());
    std::vector<std::string> sorted = entries;
    std::sort(sorted.begin() + 1, sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(SettingsStoreTest, AnEntryReadThatXmlCannotCarryIsDroppedAndTheRestKept) {
    const std::string head = std::string(kDeclaration) + "<map>\n";
    // The file mixes one good entry with three kinds of bad one: a reference to a forbidden
    // character, an invalid byte in a name, and a raw control character in text. Such damage costs
    // the entry alone, with a log line for each, whereas broken structure costs the whole file.
    writeFile(path_, head + "    <int name=\"kept\" value=\"3\" />\n" +
                         "    <string name=\"control\">a&#1;b</string>\n" +
                         "    <int name=\"bad\xff key\" value=\"4\" />\n" +
                         "    <string name=\"raw\">\x1b[31m</string>\n</map>\n");
    LogCapture log;
    SettingsStore store(path_);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(store.getIntegerForKey("kept"), 3);
    EXPECT_EQ(store.getStringForKey("control", "absent"), "absent");
    EXPECT_EQ(store.getStringForKey("raw", "absent"), "absent");
    ASSERT_TRUE(flushNow(store));
    std::string error;
    // The planted text would fail this strict parse, so an empty error also shows that the save
    // rewrote the file although no value had been set since it was read.
    readStrictly(readFile(path_), error);
    EXPECT_EQ(error, "");
}

// A store that is not a plain file of sensible size is set aside at once, whatever it is.
TEST_F(SettingsStoreTest, AStoreThatIsNotARegularFileOrTooLargeIsSetAsideAtOnce) {
    struct Case {
        const char* name;
        // Each maker builds something a simple open-and-read would handle badly: a pipe with no
        // writer blocks the open, and /dev/zero never reaches an end. A store that read before
        // looking at the kind of file would hang here instead of failing.
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a directory", [](const std::string& path) { fs::create_directory(path); }},
        {"too large",
         [](const std::string& path) {
             std::string big = std::string(kDeclaration) + "<map>\n";
             while (big.size() <= SettingsStore::kMaxFileBytes) big += "    <int name=\"k\" value=\"3\" />\n";
             writeFile(path, big + "</map>\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round leaves a saved file at the path and a set-aside one at ".bad"; both
        // must go, or the maker would collide with them.
        fs::remove_all(path_);
        fs::remove_all(path_ + ".bad");
        c.make(path_);
        LogCapture log;
        SettingsStore store(path_);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(".bad"), std::string::npos) << log.lines[0];
        // symlink_status looks at the link itself and does not follow it. The link case thus
        // checks that the link was moved away, whatever its target is.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
        // Setting aside has to free the name for use: the same store can then save there, and a
        // new one reads the 9 back.
        store.setIntegerForKey("k", 9);
        ASSERT_TRUE(flushNow(store));
        EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 9);
    }
}

TEST_F(SettingsStoreTest, TheFileHasTheSharedPreferencesLayout) {
    SettingsStore store(path_);
    ASSERT_TRUE(flushNow(store));
    // A save with no entries still writes a document, with the root closed in itself, and not an
    // empty file, which would be refused at the next launch.
    EXPECT_EQ(readFile(path_), std::string(kDeclaration) + "<map />\n");
    store.setIntegerForKey("SpineResetData", 1000);
    store.setFloatForKey("Scale_Ratio", 0.91f);
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.setStringForKey("1000", "Girl.atlas");
    store.setStringForKey("empty", "");
    store.setStringForKey("a\"b", "x<y&z");
    ASSERT_TRUE(flushNow(store));
    // Entries come out sorted by the bytes of their keys and not in the order of the calls:
    // digits, then capitals, then small letters. A fixed order makes the whole text comparable.
    // The quote is escaped in the attribute, while < and & are escaped in the text, and an empty
    // string keeps separate start and end tags.
    EXPECT_EQ(readFile(path_), std::string(kDeclaration) +
                                   "<map>\n"
                                   "    <string name=\"1000\">Girl.atlas</string>\n"
                                   "    <boolean name=\"Ad_Gravity_Bottom\" value=\"true\" />\n"
                                   "    <float name=\"Scale_Ratio\" value=\"0.91\" />\n"
                                   "    <int name=\"SpineResetData\" value=\"1000\" />\n"
                                   "    <string name=\"a&quot;b\">x&lt;y&amp;z</string>\n"
                                   "    <string name=\"empty\"></string>\n"
                                   "</map>\n");
}

TEST_F(SettingsStoreTest, ReadsAStoreInThePlatformsOwnSpelling) {
    // Covers spellings the store does not write itself but must accept: CRLF line ends, a comment,
    // floats such as 1.0E10, NaN and -Infinity, a self-closed string, and CDATA. The carriage
    // return in "lines" survives because a character reference, unlike a raw one, is not turned
    // into a line feed.
    writeFile(path_,
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n"
              "<!-- written elsewhere -->\r\n"
              "<map>\r\n"
              "    <float name=\"big\" value=\"1.0E10\" />\r\n"
              "    <float name=\"one\" value=\"1.0\" />\r\n"
              "    <float name=\"nan\" value=\"NaN\" />\r\n"
              "    <float name=\"low\" value=\"-Infinity\" />\r\n"
              "    <int name=\"neg\" value=\"-5\" />\r\n"
              "    <boolean name=\"off\" value=\"false\" />\r\n"
              "    <string name=\"short\" />\r\n"
              "    <string name=\"lines\">a&#10;b&#13;c</string>\r\n"
              "    <string name=\"cdata\"><![CDATA[<raw> & ]]></string>\r\n"
              "</map>\r\n");
    LogCapture log;
    SettingsStore store(path_);
    EXPECT_EQ(store.getFloatForKey("big"), 1.0e10f);
    EXPECT_EQ(store.getFloatForKey("one"), 1.0f);
    EXPECT_TRUE(std::isnan(store.getFloatForKey("nan")));
    EXPECT_EQ(store.getFloatForKey("low"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getIntegerForKey("neg"), -5);
    EXPECT_FALSE(store.getBoolForKey("off", true));
    // The self-closed element counts as present and empty, so the default is not used.
    EXPECT_EQ(store.getStringForKey("short", "absent"), "");
    EXPECT_EQ(store.getStringForKey("lines"), "a\nb\rc");
    EXPECT_EQ(store.getStringForKey("cdata"), "<raw> & ");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    std::string valid;
    {
        // Lets the store write a sound file of twenty-one entries, so that the truncated cases
        // below are cut from its own format and not from an imitation.
        SettingsStore store(path_);
        for (int i = 0; i < 20; ++i) store.setStringForKey("key" + std::to_string(i), "value " + std::to_string(i));
        store.setIntegerForKey("k", 3);
        ASSERT_TRUE(flushNow(store));
        valid = readFile(path_);
    }
    const std::string head = std::string(kDeclaration) + "<map>\n";
    struct Case {
        const char* name;
        // A std::string, because the binary case contains NUL bytes; it is built with an explicit
        // length of 11, without which it would end at the first of them.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is not a settings store\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"truncated half-way", valid.substr(0, valid.size() / 2)},
        {"truncated before the end tag", valid.substr(0, valid.rfind("</map>"))},
        {"wrong root", std::string(kDeclaration) + "<prefs>\n    <int name=\"k\" value=\"3\" />\n</prefs>\n"},
        {"two roots", std::string(kDeclaration) + "<map />\n<map />\n"},
        {"text beside the root", std::string(kDeclaration) + "<map />\ntrailing words\n"},
        {"bad int", head + "    <int name=\"k\" value=\"3x\" />\n</map>\n"},
        {"int too big", head + "    <int name=\"k\" value=\"2147483648\" />\n</map>\n"},
        {"empty int", head + "    <int name=\"k\" value=\"\" />\n</map>\n"},
        {"bad boolean", head + "    <boolean name=\"k\" value=\"yes\" />\n</map>\n"},
        {"bad float", head + "    <float name=\"k\" value=\"1.5.2\" />\n</map>\n"},
        {"no name", head + "    <int value=\"3\" />\n</map>\n"},
        {"unknown entry", head + "    <long name=\"k\" value=\"3\" />\n</map>\n"},
        {"markup in a string", head + "    <string name=\"k\"><b>x</b></string>\n</map>\n"},
        {"text in the map", head + "    loose text\n</map>\n"},
        {"key twice", head + "    <int name=\"k\" value=\"3\" />\n    <int name=\"k\" value=\"4\" />\n</map>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An older ".bad" is in place before each round, so the check on its content below proves
        // that a newly refused file replaces it.
        writeFile(path_ + ".bad", "an older store set aside");
        writeFile(path_, c.text);
        LogCapture log;
        SettingsStore store(path_);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("engine:", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(".bad"), std::string::npos) << log.lines[0];
        EXPECT_EQ(store.getIntegerForKey("k", -1), -1);
        EXPECT_EQ(store.getStringForKey("key1", "absent"), "absent");
        // The file is moved, not copied: the path is free again, and ".bad" holds the refused text
        // byte for byte.
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(readFile(path_ + ".bad"), c.text);

        store.setIntegerForKey("k", 9);
        ASSERT_TRUE(flushNow(store));
        EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 9);
        // Still the one line from opening: neither the save that follows nor the reopening adds
        // another, so the user hears of a bad file once.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(SettingsStoreTest, AStaleTemporaryFileIsIgnoredAndReplacedAtTheNextFlush) {
    {
        SettingsStore store(path_);
        store.setIntegerForKey("k", 1);
        ASSERT_TRUE(flushNow(store));
    }
    // The target for the link case. A save that opened the temporary name and wrote through the
    // link would overwrite this file, which the check on its content would show.
    const std::string other = dir_ + "/other";
    writeFile(other, "not to be touched");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"half-written file",
         [](const std::string& tmp) { writeFile(tmp, "<?xml version='1.0' ?>\n<map>\n    <int na"); }},
        {"link to another file", [&other](const std::string& tmp) { fs::create_symlink(other, tmp); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path_ + ".tmp");
        LogCapture log;
        SettingsStore store(path_);
        EXPECT_EQ(store.getIntegerForKey("k"), 1);
        store.setIntegerForKey("k", 2);
        ASSERT_TRUE(flushNow(store));
        // Nothing may remain under the temporary name, not even a dangling link, which is why the
        // status is taken without following links.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path_ + ".tmp")));
        EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 2);
        EXPECT_EQ(readFile(other), "not to be touched");
        EXPECT_TRUE(log.lines.empty());
        // Puts the value back to 1, which the next round expects to find before it plants its own
        // leftover.
        store.setIntegerForKey("k", 1);
        ASSERT_TRUE(flushNow(store));
    }
}

// A compact file just under the cap grows past it when written back indented; the store keeps only
// what it can write back, so its next launch reads its own file.
TEST_F(SettingsStoreTest, ItsOwnFileAlwaysFitsItsCapHoweverCompactTheFileItRead) {
    std::string compact = std::string(kDeclaration) + "<map>\n";
    // 34000 entries of 30 bytes make about 1020000 bytes, just under the cap of 1048576. Written
    // back with four spaces, a space before the slash and a line break, each takes 36 bytes, about
    // 1224000 in all, so some have to be dropped.
    for (int i = 10000; i < 44000; ++i) compact += "<int name=\"k" + std::to_string(i) + "\" value=\"1\"/>";
    compact += "<int name=\"SpineResetData\" value=\"1000\"/>\n</map>\n";
    ASSERT_LE(compact.size(), SettingsStore::kMaxFileBytes);
    writeFile(path_, compact);
    {
        LogCapture log;
        SettingsStore store(path_);
        EXPECT_EQ(store.getIntegerForKey("SpineResetData"), 1000);
        // However many entries go, one log line reports them. The entry checked above stands last
        // in the file and is kept. The message guards against an empty list, since a count of 0
        // may mean that nothing was logged.
        EXPECT_EQ(log.count("entries dropped"), 1) << (log.lines.empty() ? "" : log.lines[0]);
        ASSERT_TRUE(flushNow(store));
    }
    EXPECT_LE(fs::file_size(path_), SettingsStore::kMaxFileBytes);
    LogCapture log;
    SettingsStore again(path_);
    // The second launch must be silent: what was saved fits the cap, so nothing is dropped again
    // and the file is not set aside. The streamed lines[0] is evaluated on failure alone, when
    // there is a line.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    EXPECT_EQ(again.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(again.getIntegerForKey("k10000"), 1);
    EXPECT_FALSE(fs::exists(path_ + ".bad"));
}

TEST_F(SettingsStoreTest, AWritePastWhatTheStoreKeepsIsRefusedWithALogLine) {
    SettingsStore store(path_);
    const std::string longest(SettingsStore::kMaxKeyBytes, 'k');
    struct Case {
        const char* name;
        std::function<void()> write;
        // Null where there is no value to read back afterwards; the loop then checks the log line
        // alone.
        const char* key;
    } cases[] = {
        {"key too long", [&] { store.setIntegerForKey(longest + "k", 1); }, nullptr},
        {"string too long", [&] { store.setStringForKey("s", std::string(SettingsStore::kMaxStringBytes + 1, 'x')); },
         "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.write();
        EXPECT_EQ(log.count("not stored"), 1);
        if (c.key) {
            EXPECT_EQ(store.getStringForKey(c.key, "none"), "none");
        }
    }
    // Exactly at the limits both writes succeed, so the limits are inclusive. The string limit
    // counts the characters as given and not as written: this value passes although its ampersands
    // take five bytes each in the file.
    store.setIntegerForKey(longest, 1);
    store.setStringForKey("s", std::string(SettingsStore::kMaxStringBytes, '&'));
    EXPECT_EQ(store.getIntegerForKey(longest), 1);
    // Strings of markup that the file spells five bytes a character fill the cap; the write past it is refused.
    int stored = 0;
    LogCapture log;
    // Stops at the first refusal; 40 is just an upper bound so that the loop ends if none comes.
    // stored counts the writes accepted before it, and more than one must fit.
    for (int i = 0; i < 40 && log.lines.empty(); ++i) {
        store.setStringForKey("t" + std::to_string(i), std::string(SettingsStore::kMaxStringBytes, '&'));
        if (log.lines.empty()) ++stored;
    }
    EXPECT_EQ(log.count("would grow past 1048576 bytes"), 1);
    EXPECT_GT(stored, 1);
    ASSERT_TRUE(flushNow(store));
    EXPECT_LE(fs::file_size(path_), SettingsStore::kMaxFileBytes);
    // The refusal left the earlier entries whole: the first string comes back from the file at its
    // full length.
    EXPECT_EQ(SettingsStore(path_).getStringForKey("t0").size(), SettingsStore::kMaxStringBytes);
}

// A directory left where the store writes (its temporary name; its own name, with a full ".bad" beside
// it) is moved out of the way, so saves go on, this launch and the next.
TEST_F(SettingsStoreTest, WhatStandsInTheWayOfASaveIsSetAside) {
    struct Case {
        const char* name;
        // Each blocker holds a subdirectory, so it can neither be removed as an empty directory
        // nor replaced by renaming a file onto it. Moving it away is what remains.
        std::function<void()> block;
        // The suffix, added to the store's path, under which the blocker must be found. With
        // ".bad" itself taken by a full directory, the store goes on to ".bad1".
        const char* asideAs;
    } cases[] = {
        {"directory at the temporary name", [this] { fs::create_directories(path_ + ".tmp/x"); }, ".tmp.bad"},
        {"directory at the store, and at its .bad",
         [this] {
             fs::create_directories(path_ + "/x");
             fs::create_directories(path_ + ".bad/y");
         },
         ".bad1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.block();
        // The blocker is set up once, before both launches. The first finds nothing, reads the
        // default 0 and saves 1; the second reads that 1 and saves 2, which shows that the way
        // stays clear.
        for (int launch = 1; launch <= 2; ++launch) {
            LogCapture log;
            SettingsStore store(path_);
            EXPECT_EQ(store.getIntegerForKey("k"), launch - 1);
            store.setIntegerForKey("k", launch);
            ASSERT_TRUE(flushNow(store)) << log.lines.back();
            EXPECT_TRUE(store.saveError().empty());
        }
        // Still a directory under its new name: what stood in the way is kept, not deleted.
        EXPECT_TRUE(fs::is_directory(path_ + c.asideAs));
        EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 2);
    }
}

// The game flushes after every write; the file is rewritten once, handed to the store's writer at
// the end of the frame, and what was flushed after the last frame is written as the engine goes.
TEST_F(SettingsStoreTest, FlushesOfAFrameAreSavedOnceAtItsEnd) {
    const std::string file = dir_ + "/" + engine::Engine::kSettingsFile;
    {
        engine::Engine::Options options;
        options.writableDir = dir_;
        engine::Engine engine(options);
        std::vector<bool> writtenMidFrame;
        // Runs as part of the frame below and samples the disk after each flush. Comparing with
        // five false values also proves that the function ran to its end.
        engine.director().runOnGameThread([&] {
            for (int i = 1; i <= 5; ++i) {
                engine.settings().setIntegerForKey("k", i);
                engine.settings().flush();
                writtenMidFrame.push_back(fs::exists(file));
            }
        });
        engine.director().mainLoop();
        EXPECT_EQ(writtenMidFrame, std::vector<bool>(5, false));
        // The frame handed its text to the writer; a save waits for that write.
        ASSERT_TRUE(engine.settings().save());
        EXPECT_EQ(SettingsStore(file).getIntegerForKey("k"), 5);
        engine.settings().setIntegerForKey("k", 6);
        // No frame follows this flush, so the file still holds 5 at the next check. The closing
        // brace destroys the engine, and that is what writes the 6.
        engine.settings().flush();
        EXPECT_EQ(SettingsStore(file).getIntegerForKey("k"), 5);
    }
    EXPECT_EQ(SettingsStore(file).getIntegerForKey("k"), 6);
}

TEST_F(SettingsStoreTest, AFlushThatCannotWriteLogsAndKeepsTheValues) {
    // The parent directory does not exist and the store does not create it, so the save fails.
    // This must return false and log once, while the value stays readable in memory.
    SettingsStore store(dir_ + "/missing/prefs.xml");
    store.setIntegerForKey("k", 4);
    LogCapture log;
    EXPECT_FALSE(flushNow(store));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("engine:", 0), 0u) << log.lines[0];
    EXPECT_EQ(store.getIntegerForKey("k"), 4);
}

TEST_F(SettingsStoreTest, TheObserverGetsALinePerWriteAndPerFlush) {
    struct Case {
        // Takes the store as an argument because the table is built before the store exists, so
        // the lambdas have nothing to capture.
        std::function<void(SettingsStore&)> act;
        const char* line;
    } cases[] = {
        {[](SettingsStore& s) { s.setIntegerForKey("SpineResetData", 1000); }, "setting SpineResetData int 1000"},
        {[](SettingsStore& s) { s.setIntegerForKey("neg", -7); }, "setting neg int -7"},
        {[](SettingsStore& s) { s.setBoolForKey("Ad_Gravity_Bottom", true); }, "setting Ad_Gravity_Bottom bool true"},
        {[](SettingsStore& s) { s.setBoolForKey("SpineDataFlag_Girl.atlas", false); },
         "setting SpineDataFlag_Girl.atlas bool false"},
        {[](SettingsStore& s) { s.setFloatForKey("AdScaleRatio", 1.0f); }, "setting AdScaleRatio float 1"},
        {[](SettingsStore& s) { s.setFloatForKey("Scale_Ratio", 0.91f); }, "setting Scale_Ratio float 0.91"},
        {[](SettingsStore& s) { s.setFloatForKey("tiny", 1e-7f); }, "setting tiny float 1e-07"},
        {[](SettingsStore& s) { s.setStringForKey("1000", "Girl.atlas"); }, "setting 1000 string \"Girl.atlas\""},
        {[](SettingsStore& s) { s.setStringForKey("e", ""); }, "setting e string \"\""},
        {[](SettingsStore& s) { s.setStringForKey("k", "say \"hi\"\\\nbye"); },
         "setting k string \"say \\\"hi\\\"\\\\\\nbye\""},
        {[](SettingsStore& s) { s.setStringForKey("k", "a\rb"); }, "setting k string \"a\\rb\""},
        {[](SettingsStore& s) { s.setIntegerForKey("two words", 1); }, "setting \"two words\" int 1"},
        {[](SettingsStore& s) { s.setIntegerForKey("q\"uote", 1); }, "setting \"q\\\"uote\" int 1"},
        {[](SettingsStore& s) { s.setIntegerForKey("line\nbreak", 1); }, "setting \"line\\nbreak\" int 1"},
        {[](SettingsStore& s) { s.setIntegerForKey("tab\tkey", 1); }, "setting \"tab\\tkey\" int 1"},
        {[](SettingsStore& s) { s.setIntegerForKey("back\\slash", 1); }, "setting back\\slash int 1"},
        {[](SettingsStore& s) { s.setIntegerForKey("", 1); }, "setting \"\" int 1"},
        {[](SettingsStore& s) { s.flush(); }, "flush"},
    };
    // The expected lines fix the text format. A key is bare unless it is empty or has a space,
    // quote, tab or line break; a backslash alone does not bring quotes, so back\slash stays as it
    // is. String values are quoted even when empty, and inside quotes the special characters are
    // escaped. Floats take a short form: 1, 0.91, 1e-07.
    SettingsStore store(path_);
    std::vector<std::string> seen;
    store.setObserver([&](const std::string& text) { seen.push_back(text); });
    for (const auto& c : cases) {
        seen.clear();
        c.act(store);
        // Compares the whole list, so an act that reported twice would fail just like one that
        // reported nothing.
        EXPECT_EQ(seen, std::vector<std::string>{c.line});
    }
    // A null observer is a valid argument and ends the reporting; the write after it must go
    // through without a call.
    store.setObserver(nullptr);
    seen.clear();
    store.setIntegerForKey("k", 1);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
