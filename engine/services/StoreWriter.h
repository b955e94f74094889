#pragma once

#include "engine/services/StoreFile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes the settings store's texts to its file on a thread of its own, so that the frame that
// saves the store does not wait for the disk. The latest text wins: the texts handed while a write
// is on make one next write, of the last of them. The thread starts with the first text, and
// ends with the writer once everything handed is written.
//
// Only its owner calls it (the game thread, or a platform's thread under the game's lock). What
// the writes had to say comes back through take(), so that the log, and the trace that listens
// to it, are reached from the owner's thread alone.
class StoreWriter {
public:
    // What the writes that finished since the last take() had to say.
    struct Report {
        int writes = 0;                  // how many finished
        std::string error;               // the last one's failure; empty when it was saved
        std::vector<std::string> notes;  // each one's log lines, in order
    };

    explicit StoreWriter(std::unique_ptr<StoreFile> file);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Gives the text to the thread, in place of any still waiting, and returns at once; where no
    // thread can be started, writes it before it returns.
    void hand(std::string text);
    // Returns once every text handed is written, or its write has failed.
    void wait();
    Report take();

private:
    void run();
    // Writes the text waiting; the lock is let go while the disk works.
    void writeNext(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<StoreFile> file_;
    std::mutex mutex_;              // what follows, but the thread
    std::condition_variable wake_;  // a text came, or the writer goes
    std::condition_variable idle_;  // a write finished
    std::optional<std::string> next_;
    bool writing_ = false;
    bool ending_ = false;
    Report finished_;
    std::thread thread_;
};

}  // namespace engine
