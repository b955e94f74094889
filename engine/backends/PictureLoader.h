#pragma once

#include "engine/backends/PictureDecoding.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Reads pictures' files ahead, on a thread of its own, for a renderer to take when it first draws
// them. Reading a file is pure (PictureFile), so what is taken is what the drawing thread would
// have read itself, whenever the thread got to it: one being read is waited for, and one the
// thread has not begun is left to the caller to read there and then. So what is drawn, and what is
// logged of it (when it is taken), does not depend on the thread's timing; only how soon.
// Pictures read and not yet taken hold at most `maxWaitingPixels`; the thread waits for room.
class PictureLoader {
public:
    explicit PictureLoader(double maxWaitingPixels);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Starts reading the file at `path` for the picture `name`, unless it is asked for already.
    void request(const std::string& name, const std::string& path);
    bool requested(const std::string& name) const;
    // The file at `path` read for `name`, waiting while it is being read, and forgets it; nothing
    // (and forgotten) when the thread has not begun it, or it was not asked for so.
    std::optional<PictureFile> take(const std::string& name, const std::string& path);
    struct Read {
        std::string name;
        std::string path;
        PictureFile file;
    };
    // A file the thread has read and nobody has taken, of at most `maxPixels` (the first by name),
    // taken without waiting; nothing when there is none.
    std::optional<Read> takeRead(double maxPixels);
    // Forgets every picture asked for that `keep` refuses; one being read is let go once read.
    void forgetUnless(const std::function<bool(const std::string&)>& keep);
    // Waits until every picture asked for is read, or the thread waits for room.
    void waitUntilRead();

private:
    enum class State { Queued, Reading, Read };
    struct Job {
        std::string path;
        State state = State::Queued;
        PictureFile file;
        bool forgotten = false;  // let go while being read
    };

    using Jobs = std::map<std::string, Job>;

    // Lets go of a job now, or of one being read once it is read; the job after it.
    Jobs::iterator forget(Jobs::iterator it);
    void work();
    static double pixelsOf(const PictureFile& file);

    double maxWaitingPixels_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Jobs jobs_;
    std::deque<std::string> queue_;  // names in the order asked, some since taken or forgotten
    double waitingPixels_ = 0;        // of the pictures read and not yet taken
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace engine
