/*
 * Runs three small services through their public calls: seeded random numbers, device settings and
 * message boxes. The device tests build their own Director first, because Device works on the one
 * passed to it and switches the accelerometer there. Log output is part of what is checked: a
 * LogCapture lives only around the calls whose lines are counted, so refused input and a message
 * box without a sink can each be tied to exactly one line.
 */
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "support/TestSupport.h"

namespace {

using engine::Device;
using engine::Director;

using testsupport::LogCapture;

TEST(RandomSource, SameSeedSameNumbersOtherSeedOthers) {
    engine::RandomSource a(42), b(42), c(43);
    std::vector<std::uint32_t> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.next32());
        fromB.push_back(b.next32());
        fromC.push_back(c.next32());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(RandomSource, DrawsModNCoverEveryValueAboutEvenly) {
    engine::RandomSource source(7);
    int counts[3] = {};
    // 30000 draws over 3 remainders should give about 10000 each. One standard deviation is about
    // 82, so 400 allows nearly five, and the fixed seed makes the outcome repeat from run to run.
    for (int i = 0; i < 30000; ++i) ++counts[source.next32() % 3];
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
    for (int i = 0; i < 1000; ++i) {
        float f = source.nextFloat01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(RandomSource, SeedRandomRepeatsBothTheEngineSourceAndRand) {
    // Five engine draws followed by five from std::rand, so the comparison fails if seeding resets
    // only one of the two generators.
    auto draw = [] {
        std::vector<long> out;
        for (int i = 0; i < 5; ++i) out.push_back(engine::random32());
        for (int i = 0; i < 5; ++i) out.push_back(std::rand());
        return out;
    };
    engine::seedRandom(1234);
    auto first = draw();
    engine::seedRandom(1234);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(engine::randomSeed(), 1234u);
}

TEST(Device, LanguageCodeIsTwoLettersLowerCaseElseKept) {
    Director director;
    Device device(director);
    struct Case {
        const char* given;
        // The order matters, since one device runs through all rows: "DE" is stored as "de", and
        // the three refused codes after it must leave that value in place.
        const char* kept;
        bool logged;
    } cases[] = {{"fr", "fr", false}, {"DE", "de", false}, {"", "de", true}, {"eng", "de", true}, {"1a", "de", true}};
    for (const auto& c : cases) {
        LogCapture log;
        device.setLanguageCode(c.given);
        EXPECT_EQ(device.getLanguageCode(), c.kept) << c.given;
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << c.given;
    }
}

TEST(Device, WritablePathEndsWithASlashAndAccelerometerSwitchesTheDirector) {
    Director director;
    Device device(director);
    device.setWritablePath("/tmp/data");
    EXPECT_EQ(device.getWritablePath(), "/tmp/data/");
    device.setWritablePath("/tmp/data/");
    EXPECT_EQ(device.getWritablePath(), "/tmp/data/");
    device.setAccelerometerEnabled(true);
    EXPECT_TRUE(director.isAccelerometerEnabled());
    device.setAccelerometerEnabled(false);
    EXPECT_FALSE(device.isAccelerometerEnabled());
}

TEST(MessageBox, GoesToTheSinkElseToTheLog) {
    engine::MessageBox box;
    {
        LogCapture log;
        box.show("Ad Available", "Ads");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Ad Available"), std::string::npos);
    }
    std::vector<std::string> shown;
    // The sink receives the message first and the title second. Joining them the other way round,
    // as "Ads|Ad Available", exposes swapped arguments.
    box.setSink([&](const std::string& message, const std::string& title) { shown.push_back(title + "|" + message); });
    LogCapture log;
    box.show("Ad Available", "Ads");
    EXPECT_EQ(shown, std::vector<std::string>{"Ads|Ad Available"});
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
