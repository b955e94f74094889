// The settings store under the worst a device does to it: the process killed at any moment of a
// save, a disk with no room, a directory it may not write.
#include "engine/core/Log.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "support/StoreTest.h"
#include "support/TestSupport.h"

namespace {

using engine::SettingsStore;
using testsupport::LogCapture;
namespace fs = std::filesystem;

class StoreKillRounds : public testsupport::StoreTest {
protected:
    StoreKillRounds() : StoreTest("kill", "settings.xml") {}

    // Runs `body` in a child process and gives its exit status; a child that dies of a signal
    // (a crash) fails the test.
    static int inChild(const std::function<int()>& body) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(body());
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Two complete versions of a store big enough that a save takes a while: the same keys, other values.
void fillVersion(SettingsStore& store, int version) {
    for (int i = 0; i < 500; ++i) {
        const std::string n = std::to_string(i);
        store.setStringForKey("text" + n, std::string(300, static_cast<char>('a' + version)) + n);
        store.setIntegerForKey("number" + n, version ? -i : i);
    }
}

bool flushNow(SettingsStore& store) {
    store.flush();
    return store.save();
}

TEST_F(StoreKillRounds, EachOfAThousandKillsLeavesTheOldOrTheNewCompleteStore) {
    std::string versions[2];
    std::chrono::microseconds cycle{};
    for (int v = 0; v < 2; ++v) {
        const std::string file = dir_ + "/version" + std::to_string(v) + ".xml";
        SettingsStore store(file);
        const auto start = std::chrono::steady_clock::now();
        fillVersion(store, v);
        ASSERT_TRUE(flushNow(store));
        cycle = std::max(
            cycle, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
        versions[v] = readFile(file);
    }
    std::ofstream(path_, std::ios::binary) << versions[0];
    // Unaimed kills fall anywhere in the child's first two rewrites of the store, whatever this machine's speed.
    const auto window = std::clamp<std::int64_t>(2 * cycle.count(), 1000, 100000);

    const std::string tmp = path_ + ".tmp";
    engine::RandomSource random(77);
    int midSave = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other kill is aimed at the child's write: it falls shortly after the temporary file appears.
        const bool aimed = round % 2 == 1;
        if (aimed) fs::remove(tmp);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SettingsStore store(path_);
            fillVersion(store, 1);
            const char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
            // As the game's frames save it: each hands its text to the store's writer and goes
            // on, so the kill falls anywhere in the writer's writes, or between them.
            for (int saves = 1; saves < 1000; ++saves) {
                store.flush();
                store.startSave();
                fillVersion(store, (saves + 1) % 2);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        bool sawTmp = false;
        if (aimed) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!(sawTmp = fs::exists(tmp)) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.next32() % (aimed ? 1000 : window)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(sawTmp || !aimed) << "the save wrote no temporary file";
        ASSERT_TRUE(WIFSIGNALED(status));

        if (fs::exists(tmp)) ++midSave;
        const std::string text = readFile(path_);
        ASSERT_TRUE(text == versions[0] || text == versions[1]) << text.size() << " bytes";
        LogCapture log;
        SettingsStore store(path_);
        ASSERT_EQ(store.getIntegerForKey("number5", 1), text == versions[0] ? 5 : -5);
        ASSERT_TRUE(log.lines.empty());
    }
    // Many kills did land inside a save, with the temporary file in place.
    EXPECT_GT(midSave, 100);
}

// A save that cannot be made says why in one line, leaves the file as it was and no temporary
// file beside it, and crashes nothing: on a disk with no room (no file may grow) and in a
// directory it may not write.
TEST_F(StoreKillRounds, ASaveThatCannotBeMadeSaysWhyAndLeavesTheStoreAsItWas) {
    {
        SettingsStore store(path_);
        store.setIntegerForKey("k", 1);
        ASSERT_TRUE(flushNow(store));
    }
    const std::string before = readFile(path_);
    struct Case {
        const char* name;
        std::function<bool()> confine;  // in the child, before it saves
        const char* why;
    } cases[] = {
        {"full disk",
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, 0};
             return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
         },
         "writing the temporary file: File too large"},
        {"read-only directory",
         [this] {
             if (::chmod(dir_.c_str(), 0555) != 0 || ::chmod(path_.c_str(), 0644) != 0) return false;
             // The superuser writes anywhere: the child gives that up first.
             return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
         },
         "creating the temporary file: Permission denied"},
    };
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = inChild([&] {
            if (!c.confine()) return 10;
            LogCapture log;
            SettingsStore store(path_);
            store.setIntegerForKey("k", 2);
            if (flushNow(store)) return 11;
            if (log.lines.size() != 1 || log.count("not saved: " + std::string(c.why)) != 1) {
                for (const std::string& line : log.lines) std::fprintf(stderr, "%s\n", line.c_str());
                return 12;
            }
            if (store.saveError() != c.why || store.getIntegerForKey("k") != 2) return 13;
            return 0;
        });
        EXPECT_EQ(code, 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
        EXPECT_EQ(readFile(path_), before);
        EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    }
}

// A process that may start no more threads still saves its store: the frame writes it itself.
TEST_F(StoreKillRounds, AProcessThatMayStartNoThreadStillSavesItsStore) {
    const int code = inChild([this] {
        // A limit of no processes binds only those who are not the superuser, who then need a
        // directory they may write.
        if (::geteuid() == 0 &&
            (::chmod(dir_.c_str(), 0777) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) return 11;
        bool threadStarts = true;
        try {
            std::thread([] {}).join();
        } catch (const std::system_error&) {
            threadStarts = false;
        }
        if (threadStarts) return 12;  // the limit does not hold here: nothing would be shown
        LogCapture log;
        SettingsStore store(path_);
        store.setIntegerForKey("k", 7);
        if (!flushNow(store)) return 13;
        if (!log.lines.empty()) return 14;
        return SettingsStore(path_).getIntegerForKey("k") == 7 ? 0 : 15;
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
}

}  // namespace
