// The settings store written by a thread of its own: a frame hands the store's text and goes on,
// the latest text wins, what was handed is on disk once the store is saved or gone, and a write
// that fails is logged once, on the store's own thread.
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SyncedStoreFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/StoreTest.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// The store's file on disk, watched: it keeps each text it is given, holds every write back until
// the test lets it go (when held), and may be slow.
class WatchedDisk : public engine::StoreFile {
public:
    WatchedDisk(const std::string& path, bool held, std::chrono::milliseconds slowness = {})
        : file_(path), held_(held), slowness_(slowness) {}

    Outcome write(const std::string& text) override {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            texts_.push_back(text);
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
        }
        std::this_thread::sleep_for(slowness_);
        return file_.write(text);
    }

    void letGo() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // Until the disk has been given `count` texts.
    void waitForWrites(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return texts_.size() >= count; });
    }
    std::vector<std::string> texts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    engine::SyncedStoreFile file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    std::vector<std::thread::id> threads_;
    bool held_;
    std::chrono::milliseconds slowness_;
};

// A store on a watched disk, as a test makes it: the disk stays the store's, and the test looks at it.
struct WatchedStore {
    WatchedDisk* disk;
    SettingsStore store;

    WatchedStore(const std::string& path, std::unique_ptr<WatchedDisk> owned)
        : disk(owned.get()), store(path, std::move(owned)) {}
};

// One frame of the game's: a write, its flush, and the save at the frame's end.
void frame(SettingsStore& store, int value) {
    store.setIntegerForKey("k", value);
    store.flush();
    store.startSave();
}

class StoreWriter : public testsupport::StoreTest {
protected:
    StoreWriter() : StoreTest("writer", "prefs.xml") {}
};

// Twenty frames save while the disk holds the first write: each returns at once, every read is of
// the latest value, and the twenty texts make one next write, of the last of them.
TEST_F(StoreWriter, TextsHandedDuringAWriteMakeOneNextWriteOfTheLast) {
    WatchedStore w(path_, std::make_unique<WatchedDisk>(path_, true));
    frame(w.store, 0);
    w.disk->waitForWrites(1);
    for (int value = 1; value <= 20; ++value) {
        frame(w.store, value);
        EXPECT_EQ(w.store.getIntegerForKey("k"), value);
    }
    EXPECT_FALSE(fs::exists(path_));
    w.disk->letGo();
    ASSERT_TRUE(w.store.save());

    const std::vector<std::string> texts = w.disk->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("name=\"k\" value=\"0\""), std::string::npos) << texts[0];
    EXPECT_EQ(readFile(path_), texts[1]);
    EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 20);
    for (std::thread::id id : w.disk->threads()) EXPECT_NE(id, std::this_thread::get_id());
}

// On a slow disk, what the frames handed is on the disk once the store is saved (the app going to
// the background) or gone (the engine's end), each write made whole.
TEST_F(StoreWriter, WhatWasHandedIsOnDiskOnceTheStoreIsSavedOrGone) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<WatchedStore>&)> end;
    } cases[] = {
        {"saved", [](std::unique_ptr<WatchedStore>& w) { EXPECT_TRUE(w->store.save()); }},
        {"gone", [](std::unique_ptr<WatchedStore>& w) { w.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        auto w = std::make_unique<WatchedStore>(path_,
                                                std::make_unique<WatchedDisk>(path_, false, std::chrono::milliseconds(30)));
        for (int value = 1; value <= 3; ++value) frame(w->store, value);
        c.end(w);
        EXPECT_EQ(SettingsStore(path_).getIntegerForKey("k"), 3);
        EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    }
}

// A store that cannot be written: each failed write is one log line, heard on the store's own
// thread (the trace's), never on the writer's; the next write that goes through clears the error.
TEST_F(StoreWriter, AWriteThatFailsIsLoggedOnceOnTheStoresOwnThread) {
    const std::string path = dir_ + "/later/prefs.xml";
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
    const int sink = engine::addLogSink([&](const std::string& line) {
        lines.push_back(line);
        threads.push_back(std::this_thread::get_id());
    });
    {
        WatchedStore w(path, std::make_unique<WatchedDisk>(path, false));
        for (int value = 1; value <= 30; ++value) frame(w.store, value);
        EXPECT_FALSE(w.store.save());
        const std::size_t writes = w.disk->texts().size();
        EXPECT_GE(writes, 1u);
        EXPECT_EQ(lines.size(), writes);
        for (const std::string& line : lines) {
            EXPECT_EQ(line, "engine: settings store \"" + path +
                                "\" not saved: creating the temporary file: No such file or directory");
        }
        EXPECT_EQ(w.store.saveError(), "creating the temporary file: No such file or directory");
        EXPECT_EQ(w.store.getIntegerForKey("k"), 30);

        fs::create_directories(dir_ + "/later");
        frame(w.store, 31);
        EXPECT_TRUE(w.store.save());
        EXPECT_TRUE(w.store.saveError().empty());
        EXPECT_EQ(lines.size(), writes);
    }
    engine::removeLogSink(sink);
    for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(SettingsStore(path).getIntegerForKey("k"), 31);
}

}  // namespace
