#include "engine/core/AssetManifest.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/ParticleDescription.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/RandomSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "support/FileRewrite.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;
using Description = ParticleDescription;
// A dict's entries: a key and its value element, in file order.
using Entries = std::vector<std::pair<std::string, std::string>>;

// Length of one step in seconds, which the tests use to turn frame counts into ages and time
// limits: 30 frames make 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;
using testsupport::Rewrite;
using testsupport::rewriteFile;

// Values as a property list writes them.
std::string real(double value) {
    // The shortest text that reads back as the same double takes at most 24 characters, so 32
    // leave room and the error code of to_chars needs no check. It ignores the locale: 0.5 is
    // written with a point everywhere.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return "<real>" + std::string(digits, end) + "</real>";
}
// A whole number has its own element type, so a row can choose between this and real() to test
// which types a key accepts.
std::string integer(int value) { return "<integer>" + std::to_string(value) + "</integer>"; }
// The value is not escaped, so a text holding an ampersand or an angle bracket would break the XML
// around it.
std::string text(const std::string& value) { return "<string>" + value + "</string>"; }

// A whole description file holding the entries in one dict.
std::string plist(const Entries& entries) {
    // Only the header and footer are fixed. Keys and values go in exactly as given, which lets a
    // row pass a wrong element, broken number text or nothing at all.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // An empty value leaves the key directly followed by the next key, which is how the NoValue
    // row is made.
    for (const auto& [key, value] : entries) out += "    <key>" + key + "</key>" + value + "\n";
    return out + "</dict>\n</plist>\n";
}

// The description the entries make; a failure when they make none.
Description parse(const Entries& entries, const std::string& name = "test.plist") {
    // The name does not lead to a file here; it is handed to the parser, and the tests expect to
    // find it in the log line about a bad key.
    const std::optional<Description> parsed = parseParticleDescription(plist(entries), name);
    // ADD_FAILURE marks the test as failed but lets it go on, since the fatal ASSERT macros cannot
    // be used in a function that returns a value. The caller then gets a default description.
    if (!parsed) ADD_FAILURE() << "no description from " << name;
    return parsed.value_or(Description{});
}

// The base entries with some keys given other values or added.
Entries with(Entries base, const Entries& changes) {
    // Takes the base by value, so shared tables such as kSteady stay as they are. Each change is
    // looked up in the list as it has grown so far, so if two changes carry the same key the later
    // one wins.
    for (const auto& change : changes) {
        const auto same = std::find_if(base.begin(), base.end(), [&](const auto& e) { return e.first == change.first; });
        if (same != base.end()) {
            // Replacing in place keeps a key from appearing twice in the dict, which would leave
            // the outcome to how the parser treats duplicates.
            same->second = change.second;
        } else {
            base.push_back(change);
        }
    }
    return base;
}

// A key every description may hold, a value for it and where the parsed description keeps it.
struct KeyRow {
    // Spelled exactly as in the file, lower-case axis letters included: gravityx is read into
    // gravityX.
    std::string key;
    double value;
    bool whole;  // written as an integer
    // Returns double whatever the field's type, so counts, enum values and floats can be checked
    // by one loop.
    std::function<double(const Description&)> get;
};

// Builds the table in two parts: plain fields are listed by hand, and the sixteen colour keys are
// put together from four prefixes and four suffixes.
std::vector<KeyRow> everyKey() {
    using D = Description;
    // A key added to the description needs a row here to be covered. Its value should differ from
    // the default, or the test would pass even if the key were ignored.
    std::vector<KeyRow> rows = {
        {"maxParticles", 77, true, [](const D& d) { return d.maxParticles; }},
        {"duration", 2.5, false, [](const D& d) { return d.duration; }},
        {"emitterType", 1, true, [](const D& d) { return static_cast<int>(d.emitterType); }},
        {"emissionRate", 33, false, [](const D& d) { return d.emissionRate; }},
        {"particleLifespan", 1.25, false, [](const D& d) { return d.particleLifespan; }},
        {"particleLifespanVariance", 0.25, false, [](const D& d) { return d.particleLifespanVariance; }},
        {"angle", 33, false, [](const D& d) { return d.angle; }},
        {"angleVariance", 11, false, [](const D& d) { return d.angleVariance; }},
        {"speed", 140, false, [](const D& d) { return d.speed; }},
        {"speedVariance", 14, false, [](const D& d) { return d.speedVariance; }},
        {"gravityx", 5, false, [](const D& d) { return d.gravityX; }},
        {"gravityy", -9, false, [](const D& d) { return d.gravityY; }},
        {"sourcePositionVariancex", 7, false, [](const D& d) { return d.sourcePositionVarianceX; }},
        {"sourcePositionVariancey", 8, false, [](const D& d) { return d.sourcePositionVarianceY; }},
        {"radialAcceleration", 3, false, [](const D& d) { return d.radialAcceleration; }},
        {"radialAccelerationVariance", 4, false, [](const D& d) { return d.radialAccelerationVariance; }},
        {"tangentialAcceleration", 6, false, [](const D& d) { return d.tangentialAcceleration; }},
        {"tangentialAccelerationVariance", 2, false, [](const D& d) { return d.tangentialAccelerationVariance; }},
        {"startParticleSize", 21, false, [](const D& d) { return d.startParticleSize; }},
        {"startParticleSizeVariance", 3, false, [](const D& d) { return d.startParticleSizeVariance; }},
        {"finishParticleSize", 9, false, [](const D& d) { return d.finishParticleSize; }},
        {"finishParticleSizeVariance", 1, false, [](const D& d) { return d.finishParticleSizeVariance; }},
        {"rotationStart", 15, false, [](const D& d) { return d.rotationStart; }},
        {"rotationStartVariance", 5, false, [](const D& d) { return d.rotationStartVariance; }},
        {"rotationEnd", 90, false, [](const D& d) { return d.rotationEnd; }},
        {"rotationEndVariance", 10, false, [](const D& d) { return d.rotationEndVariance; }},
        {"maxRadius", 120, false, [](const D& d) { return d.maxRadius; }},
        {"maxRadiusVariance", 12, false, [](const D& d) { return d.maxRadiusVariance; }},
        {"minRadius", 20, false, [](const D& d) { return d.minRadius; }},
        {"minRadiusVariance", 2, false, [](const D& d) { return d.minRadiusVariance; }},
        {"rotatePerSecond", 45, false, [](const D& d) { return d.rotatePerSecond; }},
        {"rotatePerSecondVariance", 4.5, false, [](const D& d) { return d.rotatePerSecondVariance; }},
        {"blendFuncSource", 1, true, [](const D& d) { return d.blendFuncSource; }},
        {"blendFuncDestination", 1, true, [](const D& d) { return d.blendFuncDestination; }},
    };
    // Pointers to members let one loop reach each colour of the description, and the next table
    // each component of that colour, without sixteen lambdas written out.
    const std::pair<const char*, ParticleColor D::*> colors[] = {{"startColor", &D::startColor},
                                                                 {"startColorVariance", &D::startColorVariance},
                                                                 {"finishColor", &D::finishColor},
                                                                 {"finishColorVariance", &D::finishColorVariance}};
    const std::pair<const char*, float ParticleColor::*> components[] = {{"Red", &ParticleColor::r},
                                                                         {"Green", &ParticleColor::g},
                                                                         {"Blue", &ParticleColor::b},
                                                                         {"Alpha", &ParticleColor::a}};
    for (const auto& [prefix, color] : colors) {
        for (const auto& [suffix, component] : components) {
            // Derives a value from the number of rows so far. With 34 rows before it,
            // startColorRed gets 34 % 19 + 1 = 16, so 0.8; the next three get 0.85 to 0.95, then
            // it wraps to 0.05 and climbs to 0.6. The sixteen values all differ and stay between 0
            // and 1, so two swapped components would be noticed.
            const double value = 0.05 * static_cast<double>(rows.size() % 19 + 1);
            // The member pointers are captured by value because the lambda outlives the loop
            // variables. The getter first picks the colour from the description, then the
            // component from the colour.
            rows.push_back({std::string(prefix) + suffix, value, false,
                            [color, component](const D& d) { return d.*color.*component; }});
        }
    }
    return rows;
}

// Writes the whole table into one dict, so this also shows that the keys do not disturb each
// other. The unknown configName must be passed over without a log line.
TEST(ParticleDescription, EveryKeyIsRead) {
    const std::vector<KeyRow> rows = everyKey();
    Entries entries;
    for (const KeyRow& row : rows)
        entries.emplace_back(row.key, row.whole ? integer(static_cast<int>(row.value)) : real(row.value));
    entries.emplace_back("textureFileName", text("spark.png"));
    entries.emplace_back("configName", text("ignored, like every key not known"));
    LogCapture log;
    const Description d = parse(entries);
    // Compared as floats, since a double such as 0.05 has no exact float equal and would differ
    // from the stored value in its last digits.
    for (const KeyRow& row : rows)
        EXPECT_FLOAT_EQ(static_cast<float>(row.get(d)), static_cast<float>(row.value)) << row.key;
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_FALSE(d.embedsTexture);
    // Follows from the row that sets blendFuncDestination to 1.
    EXPECT_TRUE(d.isAdditive());
    EXPECT_TRUE(log.lines.empty());
}

// Two keys have a shorter spelling that must fill the same field as the long one, and whole-number
// keys must also accept a real element, so 12 written as a real still gives a count of 12.
TEST(ParticleDescription, ShortVarianceKeysAndRealCountsAreRead) {
    const Description d = parse({{"radialAccelVariance", real(6)},
                                 {"tangentialAccelVariance", real(7)},
                                 {"maxParticles", real(12)},
                                 {"emitterType", real(1)}});
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 6);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 7);
    EXPECT_EQ(d.maxParticles, 12);
    EXPECT_EQ(d.emitterType, Description::EmitterType::Radius);
}

struct MissingRow {
    std::string name;
    Entries entries;
    // Called on a default description, so a row states only the differences and the other fields
    // are checked against their defaults.
    std::function<void(Description&)> expect;  // what the entries change in the defaults
};

class ParticleMissingKeys : public ::testing::TestWithParam<MissingRow> {};

// Compares whole descriptions, so a field changed by accident fails the row too. A key that is
// absent is normal and must not be logged, unlike one with a wrong value.
TEST_P(ParticleMissingKeys, TakeTheirDefaults) {
    LogCapture log;
    Description expected;
    GetParam().expect(expected);
    EXPECT_EQ(parse(GetParam().entries), expected);
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleMissingKeys,
                         ::testing::Values(MissingRow{"EmptyDict", {}, [](Description&) {}},
                                           MissingRow{"RateFillsThePoolOverOneLifespan",
                                                      {{"maxParticles", integer(40)}, {"particleLifespan", real(2)}},
                                                      [](Description& d) {
                                                          // Without an emission rate, the rate is the pool
                                                          // size divided by the lifespan: 40 particles over 2
                                                          // s give 20 per second, which fills the pool just as
                                                          // the first particles die.
                                                          d.maxParticles = 40;
                                                          d.particleLifespan = 2;
                                                          d.emissionRate = 40.0f / 2.0f;
                                                      }},
                                           MissingRow{"GivenRateWins",
                                                      {{"particleLifespan", real(0.5)}, {"emissionRate", real(7)}},
                                                      [](Description& d) {
                                                          // The rate is worked out only when the key is
                                                          // absent; here the 7 from the file stands, whatever
                                                          // the lifespan.
                                                          d.particleLifespan = 0.5f;
                                                          d.emissionRate = 7;
                                                      }},
                                           MissingRow{"NoLifespanRatesThePoolPerSecond",
                                                      {{"maxParticles", integer(30)}, {"particleLifespan", real(0)}},
                                                      [](Description& d) {
                                                          // A lifespan of zero cannot be divided by, so the
                                                          // rate becomes the pool size per second: 30
                                                          // particles give a rate of 30.
                                                          d.maxParticles = 30;
                                                          d.particleLifespan = 0;
                                                          d.emissionRate = 30;
                                                      }},
                                           MissingRow{"EmbeddedPicture",
                                                      {{"textureFileName", text("a.png")},
                                                       {"textureImageData", text("H4sIAAAA")}},
                                                      [](Description& d) {
                                                          // The image data shows in the description only as
                                                          // the flag, next to the file name. Nothing is logged
                                                          // about it.
                                                          d.textureFileName = "a.png";
                                                          d.embedsTexture = true;
                                                      }}),
                         ByName());

// One key with a value it must refuse. The name is used for the test case, the key also for
// finding the log line.
struct WrongRow {
    std::string name;
    std::string key;
    std::string value;  // empty: the key has no value before the next key
};

class ParticleWrongTypedKeys : public ::testing::TestWithParam<WrongRow> {};

// A refused value must leave its field at the default, cost exactly one log line and not stop the
// parser. The rest of the description is compared as a whole, so a bad count or lifespan must not
// leak into the derived emission rate either.
TEST_P(ParticleWrongTypedKeys, KeepTheirDefaultsAndAreLoggedByName) {
    const WrongRow& row = GetParam();
    LogCapture log;
    // A good key after the bad one is still read.
    const Description d = parse({{row.key, row.value}, {"angleVariance", real(33)}}, "bad.plist");
    Description expected;
    expected.angleVariance = 33;
    EXPECT_EQ(d, expected);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searched with its quotes, so that a message about speedVariance could not pass for one about
    // speed.
    EXPECT_NE(log.lines[0].find("\"" + row.key + "\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("bad.plist"), std::string::npos) << log.lines[0];
}

// The rows cover wrong element types, values out of range and number text that does not read as
// one finite float. The type decides before the content: the string 12 is refused for
// maxParticles, although the same number as a real element is accepted.
INSTANTIATE_TEST_SUITE_P(Rows, ParticleWrongTypedKeys,
                         ::testing::Values(WrongRow{"StringForSpeed", "speed", text("fast")},
                                           WrongRow{"BoolForAngle", "angle", "<true/>"},
                                           WrongRow{"StringForCount", "maxParticles", text("12")},
                                           WrongRow{"CountAboveTheLimit", "maxParticles", integer(20000)},
                                           WrongRow{"NegativeCount", "maxParticles", integer(-3)},
                                           WrongRow{"WordInAReal", "duration", "<real>soon</real>"},
                                           WrongRow{"TrailingJunk", "speedVariance", "<real>12abc</real>"},
                                           WrongRow{"NotANumber", "gravityy", "<real>nan</real>"},
                                           WrongRow{"BeyondAFloat", "startColorRed", "<real>1e999</real>"},
                                           WrongRow{"NumberForPicture", "textureFileName", integer(3)},
                                           WrongRow{"UnknownEmitterType", "emitterType", integer(2)},
                                           WrongRow{"NegativeRate", "emissionRate", real(-5)},
                                           WrongRow{"DictForRotation", "rotationEnd", "<dict/>"},
                                           WrongRow{"NoValue", "particleLifespan", ""}),
                         ByName());

// --- the node -------------------------------------------------------------------------------

// A director running an empty scene, with a private asset directory for the descriptions.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Prepares files and global state before the scene starts: the search path must be set before
    // a test creates a system by file name. The members are already built at this point, so log_
    // also records what happens in here.
    ParticleSystemTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(info->test_suite_name()) + "." + info->name();
        // Names of table tests contain slashes, as in Rows/ParticleDuration.EndsEmission/Short.
        // Left in, they would nest directories, and removing dir_ would leave the outer ones
        // behind.
        std::replace(unique.begin(), unique.end(), '/', '_');
        // The process id keeps test programs running side by side apart, the test name keeps tests
        // within one program apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("vantaloo-particles-" + std::to_string(::getpid()) + "-" + unique);
        std::filesystem::create_directories(dir_);
        director_.getAssetPaths().setSearchPaths({dir_.string()});
        // This and the random seed are state outside the fixture. Resetting both makes a test
        // independent of those run before it, which matters because several tests expect exactly
        // one log line.
        resetMissingAssetReports();
        seedRandom(2024);
        scene_ = Scene::create();
        director_.runWithScene(scene_);
    }
    ~ParticleSystemTest() override { std::filesystem::remove_all(dir_); }

    void write(const std::string& name, const std::string& content) { std::ofstream(dir_ / name) << content; }
    // Writes the description, creates its system and adds it to the scene.
    ParticleSystem* add(const std::string& name, const Entries& entries) {
        write(name, plist(entries));
        ParticleSystem* ps = ParticleSystem::create(name);
        if (ps) scene_->addChild(ps);
        return ps;
    }
    // What the last frame drew of this node, or nothing.
    const DrawCommand* drawn(const Node* node) const {
        for (const DrawCommand& c : director_.getDrawList().commands())
            if (c.node == node && c.kind == DrawCommand::Kind::Particles) return &c;
        return nullptr;
    }
    // The particles the last frame drew of this node: place, size, turn and colour.
    using Drawn = std::vector<std::tuple<float, float, float, float, int, int, int, int>>;
    Drawn drawnParticles(const Node* node) const {
        Drawn out;
        if (const DrawCommand* c = drawn(node))
            for (const auto& p : c->particles->particles)
                out.emplace_back(p.position.x, p.position.y, p.size, p.rotation, p.color.r, p.color.g, p.color.b,
                                 p.color.a);
        return out;
    }

    std::filesystem::path dir_;
    // Has to come before frames_, which is constructed from it, as members are built in the order
    // they are declared.
    Director director_;
    FrameDriver frames_{director_};
    Scene* scene_ = nullptr;
    // Declared last, so the capture begins once the director is built and lines from building it
    // are not counted.
    LogCapture log_;
};

// Emits for ever, each particle living at most 0.6 s.
const Entries kSteady = {{"maxParticles", integer(30)},
                         {"particleLifespan", real(0.5)},
                         {"particleLifespanVariance", real(0.1)},
                         {"emissionRate", real(40)},
                         {"speed", real(50)},
                         {"angleVariance", real(180)},
                         {"duration", real(-1)}};
constexpr float kSteadyLongestLife = 0.6f;

// A few particles at once, then nothing.
const Entries kBurst = {{"maxParticles", integer(10)},
                        {"duration", real(0.05)},
                        {"emissionRate", real(1000)},
                        {"particleLifespan", real(0.2)},
                        {"speed", real(80)}};

struct UnreadableRow {
    std::string name;
    std::string file;
    std::optional<std::string> content;  // nothing: no file in the pack
    bool inManifest;
    std::string logged;
};

// Adds the parameter through WithParamInterface, because ParticleSystemTest already derives from
// testing::Test and TestWithParam would bring in a second copy of that base.
class ParticleUnreadableDescription : public ParticleSystemTest, public ::testing::WithParamInterface<UnreadableRow> {};

// A description that cannot be used must still give a working node that shows a short burst. The
// test runs the burst to its end to see that neither simulating nor drawing logs the problem
// again.
TEST_P(ParticleUnreadableDescription, GivesADefaultBurstAndOneLogLine) {
    const UnreadableRow& row = GetParam();
    if (row.content) write(row.file, *row.content);
    if (row.inManifest) {
        // Joins the pieces into JSON such as {"particles": {"absent.plist": {}}}, which lists the
        // file in the manifest although it was not written. This has to be loaded before the
        // system is created.
        ASSERT_TRUE(director_.getAssetManifest().loadFromString(R"({"particles": {")" + row.file + R"(": {}}})"));
    }
    ParticleSystem* ps = ParticleSystem::create(row.file);
    ASSERT_NE(ps, nullptr);
    scene_->addChild(ps);
    EXPECT_EQ(ps->getDescription(), Description::fallbackBurst());
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("\"" + row.file + "\""), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[0].find(row.logged), std::string::npos) << log_.lines[0];

    frames_.advance(0.1);
    EXPECT_GT(ps->getParticleCount(), 0u);
    const DrawCommand* c = drawn(ps);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->particles->particles.size(), ps->getParticleCount());
    // Now 1.6 s after the start, by which time the burst must have stopped emitting and its last
    // particle died.
    frames_.advance(1.5);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(log_.lines.size(), 1u);
}

// Two rows fail on the content, broken XML and sound XML whose root is not a dict. The other two
// have no file, and the manifest decides whether it is reported as listed but absent or as
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleUnreadableDescription,
    ::testing::Values(UnreadableRow{"NotXml", "garbage.plist", "<plist><dict><key>angle", false, "cannot be parsed"},
                      UnreadableRow{"NoDict", "array.plist", "<plist><array/></plist>", false, "not a property list"},
                      UnreadableRow{"ListedButAbsent", "absent.plist", std::nullopt, true, "not in the asset pack"},
                      UnreadableRow{"UnknownAsset", "unknown.plist", std::nullopt, false, "missing asset"}),
    ByName());

// A description file written again between two systems of it.
struct ReReadRow {
    std::string name;
    std::string before;
    std::string after;
    Rewrite rewrite;
    bool readAgain;                   // the second system reads the file again
    std::vector<std::string> logged;  // a part of each log line of the two creations, in order
};

class ParticleDescriptionReread : public ParticleSystemTest, public ::testing::WithParamInterface<ReReadRow> {};

// Each version of a description file is read once a run: a second system of an unchanged file
// takes what the first read, logging what reading it logged; a changed file, or one that could not
// be read, is read again.
TEST_P(ParticleDescriptionReread, OnlyWhenTheFileChanged) {
    const ReReadRow& row = GetParam();
    write("fx.plist", row.before);
    RefPtr<ParticleSystem> first = ParticleSystem::create("fx.plist");
    rewriteFile(dir_ / "fx.plist", row.after, row.rewrite);
    RefPtr<ParticleSystem> second = ParticleSystem::create("fx.plist");
    ASSERT_TRUE(first && second);

    ASSERT_EQ(log_.lines.size(), row.logged.size());
    for (size_t i = 0; i < row.logged.size(); ++i) {
        EXPECT_NE(log_.lines[i].find("\"fx.plist\""), std::string::npos) << log_.lines[i];
        EXPECT_NE(log_.lines[i].find(row.logged[i]), std::string::npos) << log_.lines[i];
    }
    const Description expected =
        row.readAgain ? parseParticleDescription(row.after, "fx.plist").value() : first->getDescription();
    EXPECT_EQ(second->getDescription(), expected);
}

// Descriptions of the same length in pairs: a rewrite of one by the other keeps the file's size.
const std::string kRate40 = plist(with(kSteady, {{"emissionRate", real(40)}}));
const std::string kRate41 = plist(with(kSteady, {{"emissionRate", real(41)}}));
const std::string kSpeedAsText = plist(with(kSteady, {{"speed", text("fast")}}));
const std::string kSpeedAsNumber = plist(with(kSteady, {{"speed", "<real>12345678</real>"}}));
const std::string kTagsCrossed = std::string(kRate40).replace(kRate40.find("</plist>"), 8, "</plisx>");
constexpr const char* kSpeedNotTaken = "key \"speed\" is not a number";

INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleDescriptionReread,
    ::testing::Values(ReReadRow{"UnchangedUnderItsStamp", kRate40, kRate41, Rewrite::InPlace, false, {}},
                      ReReadRow{"Touched", kRate40, kRate41, Rewrite::Touched, true, {}},
                      ReReadRow{"Replaced", kRate40, kRate41, Rewrite::Replaced, true, {}},
                      ReReadRow{"AKeyNotTakenIsLoggedByEach", kSpeedAsText, kSpeedAsNumber, Rewrite::InPlace, false,
                                {kSpeedNotTaken, kSpeedNotTaken}},
                      ReReadRow{"UnparsableIsReadAgain", kTagsCrossed, kRate40, Rewrite::InPlace, true,
                                {"cannot be parsed"}}),
    ByName());

// Stopping ends births only. The particles already alive go on ageing, and the count may then fall
// but not rise.
TEST_F(ParticleSystemTest, StopLetsTheLiveParticlesPlayOut) {
    ParticleSystem* ps = add("steady.plist", kSteady);
    frames_.advance(0.5);
    ASSERT_GT(ps->getParticleCount(), 0u);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    const double stoppedAt = frames_.now();
    size_t previous = ps->getParticleCount();
    frames_.step();
    EXPECT_GT(ps->getParticleCount(), 0u);
    // The limit of 2 s keeps the loop from running for ever if particles failed to die; the check
    // after it then reports the failure.
    while (ps->getParticleCount() > 0 && frames_.now() < stoppedAt + 2) {
        ASSERT_LE(ps->getParticleCount(), previous);
        previous = ps->getParticleCount();
        frames_.step();
    }
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // A particle born just before the stop may live the full 0.6 s, and its death shows only at
    // the next frame. That gives 0.6 + 0.0167 s, plus a little for rounding.
    EXPECT_LE(frames_.now() - stoppedAt, kSteadyLongestLife + kFrame + 1e-4);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(drawn(ps), nullptr);
}

// Resets the system twice, once in the middle of emission and once after it has finished, since
// both must start it afresh.
TEST_F(ParticleSystemTest, ResetDropsTheLiveParticlesAndEmitsAgainForTheWholeDuration) {
    ParticleSystem* ps = add("timed.plist", with(kSteady, {{"duration", real(0.3)}}));
    frames_.advance(0.2);
    ASSERT_GT(ps->getParticleCount(), 0u);
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Emission lasts 0.3 s and the last particle up to 0.6 s more, so 1.5 s is enough for the
    // system to run dry.
    frames_.advance(1.5);
    ASSERT_FALSE(ps->isActive());
    ASSERT_EQ(ps->getParticleCount(), 0u);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    // Still active 0.2 s after the reset but not at 0.4 s, which brackets the 0.3 s duration. Had
    // the elapsed time not gone back to zero, emission would have ended at once.
    frames_.advance(0.2);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    frames_.advance(0.2);
    EXPECT_FALSE(ps->isActive());
}

struct DurationRow {
    std::string name;
    double inDescription;
    // When given, passed to setDuration() after the system is created and expected to win over the
    // file; otherwise the file's duration holds.
    std::optional<float> set;
};

class ParticleDuration : public ParticleSystemTest, public ::testing::WithParamInterface<DurationRow> {};

// Finds the frame where emission ends from both sides: active on the frames before the duration is
// reached, inactive just after. The births are then counted against rate times duration.
TEST_P(ParticleDuration, EndsEmission) {
    const DurationRow& row = GetParam();
    constexpr double kRate = 40;
    // Long lives: every particle born is still counted when emission ends.
    ParticleSystem* ps = add("timed.plist", {{"maxParticles", integer(1000)},
                                             {"particleLifespan", real(3)},
                                             {"emissionRate", real(kRate)},
                                             {"duration", real(row.inDescription)}});
    if (row.set) ps->setDuration(*row.set);
    const float duration = row.set.value_or(static_cast<float>(row.inDescription));
    EXPECT_FLOAT_EQ(ps->getDuration(), duration);
    // A negative duration means emission without end, so only a stretch of 2.5 s can be sampled.
    if (duration < 0) {
        frames_.advance(2.5);
        EXPECT_TRUE(ps->isActive());
        return;
    }
    // Steps only while the next frame still ends before the duration; the small margin keeps
    // rounding from adding a step. For 0.25 s, which is 15 frames, it takes 14 steps, and the two
    // that follow cross the end.
    while (frames_.now() + kFrame + 1e-6 < duration) {
        frames_.step();
        ASSERT_TRUE(ps->isActive()) << frames_.now();
    }
    frames_.step(2);
    EXPECT_FALSE(ps->isActive());
    const size_t born = ps->getParticleCount();
    // A duration of 0.25 s should give about 10 particles and 1 s about 40. The slack of 2 allows
    // for how births fall on frame boundaries.
    EXPECT_NEAR(static_cast<double>(born), kRate * duration, 2.0);
    // Nothing more may be born after the end, and with lives of 3 s nothing dies yet, so the count
    // must stand still.
    frames_.advance(0.5);
    EXPECT_EQ(ps->getParticleCount(), born);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleDuration,
                         ::testing::Values(DurationRow{"Short", 0.25, std::nullopt},
                                           DurationRow{"OneSecond", 1.0, std::nullopt},
                                           DurationRow{"SetOverridesForever", -1, 0.5f},
                                           DurationRow{"Forever", -1, std::nullopt}),
                         ByName());

struct SeedRow {
    std::string name;
    std::uint64_t seedA;
    std::string fileA;
    std::uint64_t seedB;
    std::string fileB;
    // Whether the two runs must match exactly.
    bool same;
};

class ParticleDeterminism : public ParticleSystemTest, public ::testing::WithParamInterface<SeedRow> {
protected:
    Drawn run(std::uint64_t seed, const std::string& file) {
        seedRandom(seed);
        RefPtr<ParticleSystem> ps = add(file, kSteady);
        frames_.step(30);
        const Drawn out = drawnParticles(ps.get());
        ps->removeFromParent();
        return out;
    }
};

TEST_P(ParticleDeterminism, TheSeedAndTheFileDecideTheParticles) {
    const SeedRow& row = GetParam();
    const Drawn a = run(row.seedA, row.fileA);
    const Drawn b = run(row.seedB, row.fileB);
    // Two empty runs would compare equal and let the matching row pass without having drawn
    // anything.
    ASSERT_FALSE(a.empty());
    // Exact equality, floats included: the same seed and file must give the same bits, not merely
    // similar particles. The OtherFile row has the same entries under another name, so the file
    // name itself must count.
    EXPECT_EQ(a == b, row.same);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleDeterminism,
                         ::testing::Values(SeedRow{"SameSeedSameFile", 11, "a.plist", 11, "a.plist", true},
                                           SeedRow{"OtherSeed", 11, "a.plist", 12, "a.plist", false},
                                           SeedRow{"OtherFile", 11, "a.plist", 11, "b.plist", false}),
                         ByName());

struct LookRow {
    std::string name;
    Entries entries;
    int frames = 45;
};

class ParticleLooks : public ParticleSystemTest, public ::testing::WithParamInterface<LookRow> {};

// Particles move only when drawn: drawn once after many frames nobody drew, frames of different
// lengths, they stand to the bit where they stand when every frame is drawn, and as many are alive.
TEST_P(ParticleLooks, DrawnNowOrEveryFrameTheyStandTheSame) {
    const LookRow& row = GetParam();
    auto drawnAfter = [&](bool everyFrame) {
        seedRandom(7);
        RefPtr<ParticleSystem> ps = add(row.name + ".plist", row.entries);
        for (int i = 0; i < row.frames; ++i) {
            director_.setAnimationInterval(i % 3 == 0 ? 1.0 / 45 : 1.0 / 60);  // steps of two lengths
            frames_.step();
            if (everyFrame) drawn(ps.get());
        }
        const Drawn out = drawnParticles(ps.get());
        ps->removeFromParent();
        return out;
    };
    const Drawn everyFrame = drawnAfter(true);
    ASSERT_FALSE(everyFrame.empty());
    EXPECT_EQ(drawnAfter(false), everyFrame);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleLooks,
                         ::testing::Values(LookRow{"Gravity", kSteady},
                                           LookRow{"Radius",
                                                   {{"emitterType", integer(1)},
                                                    {"maxParticles", integer(20)},
                                                    {"particleLifespan", real(0.5)},
                                                    {"particleLifespanVariance", real(0.2)},
                                                    {"emissionRate", real(30)},
                                                    {"maxRadius", real(100)},
                                                    {"minRadius", real(10)},
                                                    {"rotatePerSecond", real(90)},
                                                    {"duration", real(-1)}}},
                                           // Lives of some hundred frames, owing steps from far back
                                           // while younger particles come and go.
                                           LookRow{"LongLives",
                                                   {{"maxParticles", integer(12)},
                                                    {"particleLifespan", real(4)},
                                                    {"particleLifespanVariance", real(3)},
                                                    {"emissionRate", real(3)},
                                                    {"speed", real(20)},
                                                    {"angleVariance", real(180)},
                                                    {"duration", real(-1)}},
                                                   400}),
                         [](const ::testing::TestParamInfo<LookRow>& p) { return p.param.name; });

class ParticleAutoRemove : public ParticleSystemTest, public ::testing::WithParamInterface<bool> {};

// Runs the burst with the option on and off. The finished system must leave the scene in one case
// and stay as a running, empty child in the other.
TEST_P(ParticleAutoRemove, TakesAFinishedSystemOutOfItsParentOnlyWhenAsked) {
    // The RefPtr keeps the system alive after the scene lets go of it, as the checks below still
    // read it.
    RefPtr<ParticleSystem> ps = add("burst.plist", kBurst);
    ps->setAutoRemoveOnFinish(GetParam());
    EXPECT_EQ(ps->isAutoRemoveOnFinish(), GetParam());
    frames_.step(2);
    ASSERT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene_);
    // Far beyond the 0.05 s of emission and the 0.2 s of life that follow it.
    frames_.advance(1.0);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), GetParam() ? nullptr : scene_);
    EXPECT_EQ(scene_->getChildrenCount(), GetParam() ? 0u : 1u);
    EXPECT_EQ(ps->isRunning(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleAutoRemove, ::testing::Bool());

// Checks two ways of not running: a system without a parent must emit nothing, and a paused one
// must freeze with its particles.
TEST_F(ParticleSystemTest, SimulatesOnlyWhileRunning) {
    write("steady.plist", plist(kSteady));
    RefPtr<ParticleSystem> ps = ParticleSystem::create("steady.plist");
    frames_.step(30);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    scene_->addChild(ps.get());
    frames_.step(10);
    const size_t live = ps->getParticleCount();
    EXPECT_GT(live, 0u);
    ps->pause();
    // 60 frames last 1 s, longer than any particle of this description lives, so ageing during the
    // pause would change the count.
    frames_.step(60);
    EXPECT_EQ(ps->getParticleCount(), live);
    EXPECT_TRUE(ps->isActive());
}

// With a lifespan of zero each particle is dead at birth. The rate asks for about 1.7e28 births
// per frame, far more than could be looped over or held in an integer, so the frames must also end
// in reasonable time.
TEST_F(ParticleSystemTest, ParticlesBornDeadAreNotKeptEvenAtAHugeRate) {
    ParticleSystem* ps = add("stillborn.plist", {{"maxParticles", integer(100)},
                                                 {"particleLifespan", real(0)},
                                                 {"emissionRate", real(1e30)}});
    frames_.step(5);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(drawn(ps), nullptr);
}

struct PositionRow {
    std::string name;
    ParticleSystem::PositionType type;
    // Whether particles already emitted move along when the parent node moves, and in the next
    // field when the system itself moves.
    bool followsParent;
    bool followsEmitter;
};

class ParticlePositionTypes : public ParticleSystemTest, public ::testing::WithParamInterface<PositionRow> {};

// Lets particles be born, then moves the system and its parent by different amounts along
// different axes, so the shift seen tells which of the two the particles followed.
TEST_P(ParticlePositionTypes, DecideWhatEmittedParticlesFollow) {
    const PositionRow& row = GetParam();
    Node* parent = Node::create();
    scene_->addChild(parent);
    // Still particles, all born on the first frame.
    write("still.plist", plist({{"maxParticles", integer(5)},
                                {"emissionRate", real(1000)},
                                {"duration", real(0.01)},
                                {"particleLifespan", real(10)}}));
    ParticleSystem* ps = ParticleSystem::create("still.plist");
    // Set before the first frame, as all five particles are born then: 1000 per second asks for
    // about 16 in one frame and the pool stops them at 5.
    ps->setPositionType(row.type);
    EXPECT_EQ(ps->getPositionType(), row.type);
    // An offset and a scale other than one make a mistake in converting between the spaces
    // visible.
    ps->setPosition(100, 100);
    ps->setScale(2);
    parent->addChild(ps);
    frames_.step(2);
    ASSERT_EQ(ps->getParticleCount(), 5u);

    // Taken before the moves: the world position of the system's origin, where the particles were
    // born, here (100, 100).
    const Vec2 emitted = ps->convertToWorldSpace(Vec2{});
    const Vec2 emitterShift{50, 0};
    const Vec2 parentShift{0, 30};
    ps->setPosition(ps->getPosition() + emitterShift);
    parent->setPosition(parent->getPosition() + parentShift);
    frames_.step();

    // Works out to (100, 100) for Free, (100, 130) for Relative and (150, 130) for Grouped. The
    // parent is not scaled, so a shift of the system in its parent's space is the same in the
    // world.
    Vec2 expected = emitted;
    if (row.followsParent) expected += parentShift;
    if (row.followsEmitter) expected += emitterShift;
    const DrawCommand* c = drawn(ps);
    ASSERT_NE(c, nullptr);
    for (const auto& p : c->particles->particles) {
        // Goes through the command's own transform, so the check holds whichever space the
        // particle positions are stored in.
        const Vec2 seen = c->world.apply(p.position);
        EXPECT_NEAR(seen.x, expected.x, 1e-3);
        EXPECT_NEAR(seen.y, expected.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticlePositionTypes,
                         ::testing::Values(PositionRow{"Free", ParticleSystem::PositionType::Free, false, false},
                                           PositionRow{"Relative", ParticleSystem::PositionType::Relative, true, false},
                                           PositionRow{"Grouped", ParticleSystem::PositionType::Grouped, true, true}),
                         ByName());

struct MotionRow {
    std::string name;
    Entries entries;
    std::function<Vec2(float age)> expected;  // in the emitter's space
    // Largest difference allowed per axis. It is wider for motion that is summed up frame by frame
    // and so departs from the closed formula.
    float tolerance;
};

class ParticleMotion : public ParticleSystemTest, public ::testing::WithParamInterface<MotionRow> {};

// Compares the path of a single particle with a formula at three ages. The pool of one keeps the
// high rate from adding more, and the 2 s life outlasts the 0.75 s that are checked.
TEST_P(ParticleMotion, FollowsTheEmitterKind) {
    const MotionRow& row = GetParam();
    // One particle, born on the first frame.
    ParticleSystem* ps = add(
        "one.plist",
        with({{"maxParticles", integer(1)}, {"emissionRate", real(1000)}, {"particleLifespan", real(2)}}, row.entries));
    // Grouped positions are relative to the system, so the formulas need no world transform.
    ps->setPositionType(ParticleSystem::PositionType::Grouped);
    // The particle is born in this frame with age zero, so the frames stepped after it give its
    // age directly.
    frames_.step();
    ASSERT_EQ(ps->getParticleCount(), 1u);
    // The counter is the total since birth, while each pass steps only 15 more, giving ages of
    // 0.25, 0.5 and 0.75 s.
    for (int frames : {15, 30, 45}) {
        frames_.step(15);
        const DrawCommand* c = drawn(ps);
        ASSERT_NE(c, nullptr);
        const Vec2 seen = c->particles->particles.at(0).position;
        const Vec2 want = row.expected(static_cast<float>(frames) * kFrame);
        EXPECT_NEAR(seen.x, want.x, row.tolerance) << frames;
        EXPECT_NEAR(seen.y, want.y, row.tolerance) << frames;
    }
}

// Turns the degrees used in the descriptions into the radians that cos and sin take.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleMotion,
    ::testing::Values(
        MotionRow{"SpeedAlongTheAngle",
                  {{"speed", real(120)}, {"angle", real(30)}},
                  [](float age) {
                      // At 0.5 s the particle has gone 60 units along 30 degrees, to about (51.96,
                      // 30).
                      return Vec2{std::cos(30 * kDegree), std::sin(30 * kDegree)} * (120 * age);
                  },
                  1e-2f},
        MotionRow{"GravityPulls",
                  {{"gravityx", real(40)}, {"gravityy", real(-100)}},
                  [](float age) {
                      // Half the acceleration times the age squared: (5, -12.5) at 0.5 s. Adding
                      // gravity to the velocity before moving, once per frame, overshoots by 100 *
                      // 0.75 / 120 = 0.625 at 0.75 s, which the tolerance of 1 covers.
                      return Vec2{40, -100} * (age * age / 2);
                  },
                  1.0f},
        MotionRow{"RadiusTurnsAtItsRate",
                  {{"emitterType", integer(1)},
                   {"maxRadius", real(80)},
                   {"minRadius", real(80)},
                   {"rotatePerSecond", real(90)},
                   {"angle", real(0)}},
                  [](float age) {
                      // With both radii at 80 the distance stays fixed and only the angle changes,
                      // to 45 degrees at 0.5 s. The minus signs put a particle at angle 0 to the
                      // left of the emitter, here at about (-56.6, -56.6).
                      const float a = 90 * kDegree * age;
                      return Vec2{-std::cos(a), -std::sin(a)} * 80;
                  },
                  1e-2f},
        MotionRow{"RadiusShrinksOverTheLife",
                  {{"emitterType", integer(1)}, {"maxRadius", real(100)}, {"minRadius", real(20)}, {"angle", real(90)}},
                  [](float age) {
                      // The radius goes from 100 to 20 in a straight line over the 2 s life: 80 at
                      // 0.5 s. An angle of 90 degrees with the same reversed direction places it
                      // straight below.
                      return Vec2{0, -(100 + (20 - 100) * age / 2)};
                  },
                  1e-2f}),
    ByName());

struct LifeRow {
    std::string name;
    double finishSize;
    // Set where the finish size is not a size but the value that asks for no change.
    bool keepsStartSize;
};

class ParticleLife : public ParticleSystemTest, public ::testing::WithParamInterface<LifeRow> {};

// Looks at one particle halfway through its life, where each property must be midway between its
// start and finish values.
TEST_P(ParticleLife, SizeColourAndRotationMoveFromStartToFinish) {
    constexpr float kStartSize = 10;
    constexpr float kEndRotation = 90;
    const ParticleColor start{1, 1, 1, 1}, finish{0, 0.5f, 1, 0};
    ParticleSystem* ps = add("life.plist", {{"maxParticles", integer(1)},
                                            {"emissionRate", real(1000)},
                                            {"particleLifespan", real(1)},
                                            {"startParticleSize", real(kStartSize)},
                                            {"finishParticleSize", real(GetParam().finishSize)},
                                            {"rotationEnd", real(kEndRotation)},
                                            {"startColorRed", real(start.r)},
                                            {"startColorGreen", real(start.g)},
                                            {"startColorBlue", real(start.b)},
                                            {"startColorAlpha", real(start.a)},
                                            {"finishColorRed", real(finish.r)},
                                            {"finishColorGreen", real(finish.g)},
                                            {"finishColorBlue", real(finish.b)},
                                            {"finishColorAlpha", real(finish.a)}});
    // Brings the particle to life; the life of 1 s counts from the end of this frame.
    frames_.step();
    frames_.step(30);  // half its life
    const DrawCommand* c = drawn(ps);
    ASSERT_NE(c, nullptr);
    const auto& p = c->particles->particles.at(0);
    const float half = 0.5f;
    // A finish size of 30 gives 20 at the midpoint. For -1 the size must stay 10; taken as a real
    // size it would give 4.5.
    const float endSize = GetParam().keepsStartSize ? kStartSize : static_cast<float>(GetParam().finishSize);
    EXPECT_NEAR(p.size, kStartSize + (endSize - kStartSize) * half, 1e-3);
    EXPECT_NEAR(p.rotation, kEndRotation * half, 1e-3);
    // Descriptions hold colours from 0 to 1, the draw command from 0 to 255. Red goes from 1 to 0
    // and gives 127.5, green gives 191.25, and the tolerance of 1 allows either way of rounding.
    auto mid = [&](float a, float b) { return 255 * (a + (b - a) * half); };
    EXPECT_NEAR(p.color.r, mid(start.r, finish.r), 1);
    EXPECT_NEAR(p.color.g, mid(start.g, finish.g), 1);
    EXPECT_NEAR(p.color.b, mid(start.b, finish.b), 1);
    EXPECT_NEAR(p.color.a, mid(start.a, finish.a), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParticleLife,
                         ::testing::Values(LifeRow{"GrowsToItsFinishSize", 30, false},
                                           LifeRow{"MinusOneKeepsTheStartSize", -1, true}),
                         ByName());

struct DrawRow {
    std::string name;
    Entries entries;
    // Manifest text giving picture sizes and, for a description, the picture to use when its file
    // names none.
    std::string manifest;
    std::string picture;
    bool additive;
    bool loaded;  // the picture goes through the texture cache
    std::string logged;
};

class ParticleDrawCommand : public ParticleSystemTest, public ::testing::WithParamInterface<DrawRow> {};

// Follows the picture from description or manifest to the draw command, and checks that the whole
// system is drawn by one command however many particles it has.
TEST_P(ParticleDrawCommand, IsOneParticlesCommandWithItsPicture) {
    const DrawRow& row = GetParam();
    // Loaded before the system exists, so that its picture can be looked up in it during creation.
    ASSERT_TRUE(director_.getAssetManifest().loadFromString(row.manifest));
    ParticleSystem* ps = add("p.plist", with(kSteady, row.entries));
    ps->setOpacity(200);
    frames_.step(10);
    const DrawCommand* c = drawn(ps);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->picture, row.picture);
    EXPECT_EQ(ps->getTextureName(), row.picture);
    EXPECT_EQ(c->particles->additive, row.additive);
    EXPECT_EQ(c->particles->particles.size(), ps->getParticleCount());
    // The node's opacity is expected on the command itself, next to the particles' own alpha.
    EXPECT_EQ(c->opacity, 200);
    const Texture2D* texture = director_.getTextureCache().getTextureForKey(row.picture);
    EXPECT_EQ(texture != nullptr, row.loaded);
    // The size comes from the cached texture; without one the command carries an empty size.
    EXPECT_EQ(c->size, texture ? texture->getContentSize() : Size{});
    // Counts commands of any kind for this node, whereas drawn() would miss an extra one that is
    // not a particles command.
    const size_t drawCount =
        std::count_if(director_.getDrawList().commands().begin(), director_.getDrawList().commands().end(),
                      [&](const DrawCommand& any) { return any.node == ps; });
    EXPECT_EQ(drawCount, 1u);
    if (row.logged.empty()) {
        EXPECT_TRUE(log_.lines.empty());
    } else {
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_NE(log_.lines[0].find(row.logged), std::string::npos) << log_.lines[0];
    }
}

// The picture comes from the file in three rows and from the manifest in one. A missing picture is
// logged once yet still gets an entry in the texture cache, while an embedded one has no entry
// there and logs nothing, although no such file exists.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleDrawCommand,
    ::testing::Values(DrawRow{"AdditiveWithItsNamedPicture",
                              {{"blendFuncDestination", integer(1)}, {"textureFileName", text("spark.png")}},
                              R"({"pictures": {"spark.png": [32, 24]}})",
                              "spark.png",
                              true,
                              true,
                              ""},
                      DrawRow{
                          "BlendedWithTheManifestsPicture",
                          {{"blendFuncDestination", integer(771)}},
                          R"({"pictures": {"dot.png": [16, 16]}, "particles": {"p.plist": {"texture": "dot.png"}}})",
                          "dot.png",
                          false,
                          true,
                          ""},
                      DrawRow{"MissingPictureIsReported",
                              {{"textureFileName", text("nothere.png")}},
                              "{}",
                              "nothere.png",
                              false,
                              true,
                              "missing asset \"nothere.png\""},
                      DrawRow{"EmbeddedPictureNeedsNoFile",
                              {{"textureFileName", text("inside.png")}, {"textureImageData", text("H4sIAAAA")}},
                              "{}",
                              "inside.png",
                              false,
                              false,
                              ""}),
    ByName());

// Checks parts of the line rather than the whole, so other details can be added without breaking
// the test. The count is read from the system because it depends on the frames run.
TEST_F(ParticleSystemTest, DescribesItsFileAndCount) {
    ParticleSystem* ps = add("steady.plist", kSteady);
    frames_.step(10);
    const std::string line = ps->describe();
    EXPECT_NE(line.find("particles=\"steady.plist\""), std::string::npos) << line;
    EXPECT_NE(line.find("count=" + std::to_string(ps->getParticleCount())), std::string::npos) << line;
    ps->stopSystem();
    EXPECT_NE(ps->describe().find("stopped"), std::string::npos);
}

}  // namespace
