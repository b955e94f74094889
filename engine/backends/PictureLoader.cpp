/*
 * Reads picture files on one worker thread and holds the results until they are taken. A request
 * adds a job and queues its name; the worker takes the job from Queued through Reading to Read,
 * and taking it removes it. One mutex guards the jobs, the queue and the count of waiting pixels,
 * and one condition variable wakes both the worker and those waiting for it. The worker pauses
 * once the waiting pixels reach their limit.
 */
#include "engine/backends/PictureLoader.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

// The thread may enter work() at once, so the members it uses have to be declared before thread_.
PictureLoader::PictureLoader(double maxWaitingPixels)
    : maxWaitingPixels_(maxWaitingPixels), thread_([this] { work(); }) {}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Waits for a file being read to finish; names still queued are left unread.
    thread_.join();
}

// A file that did not decode counts as 0, so it takes none of the limit.
double PictureLoader::pixelsOf(const PictureFile& file) {
    return file.decoded ? static_cast<double>(file.decoded->width) * static_cast<double>(file.decoded->height) : 0;
}

void PictureLoader::request(const std::string& name, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto [it, added] = jobs_.try_emplace(name);
        if (!added) {
            // Asking again revives a job forgotten in the middle of its reading. The job keeps its
            // first path, which take compares with its own.
            it->second.forgotten = false;
            return;
        }
        it->second.path = path;
        queue_.push_back(name);
    }
    changed_.notify_all();
}

bool PictureLoader::requested(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = jobs_.find(name);
    return it != jobs_.end() && !it->second.forgotten;
}

std::optional<PictureFile> PictureLoader::take(const std::string& name, const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = jobs_.find(name);
    if (it == jobs_.end()) return std::nullopt;
    Job& job = it->second;
    // A job not yet started is dropped rather than waited for behind the rest of the queue, and
    // one read from another path is of no use here.
    if (job.state == State::Queued || job.path != path) {
        forget(it);
        return std::nullopt;
    }
    // Cleared before the wait, which releases the mutex: the worker erases a forgotten job, and
    // the reference would then dangle.
    job.forgotten = false;
    changed_.wait(lock, [&job] { return job.state == State::Read; });
    PictureFile file = std::move(job.file);
    waitingPixels_ -= pixelsOf(file);
    jobs_.erase(it);
    lock.unlock();
    // The pixels given up may let a paused worker go on.
    changed_.notify_all();
    return file;
}

std::optional<PictureLoader::Read> PictureLoader::takeRead(double maxPixels) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [maxPixels](const auto& job) {
        return job.second.state == State::Read && job.second.file.pixels <= maxPixels;
    });
    if (it == jobs_.end()) return std::nullopt;
    Read read{it->first, std::move(it->second.path), std::move(it->second.file)};
    waitingPixels_ -= pixelsOf(read.file);
    jobs_.erase(it);
    lock.unlock();
    changed_.notify_all();
    return read;
}

void PictureLoader::forgetUnless(const std::function<bool(const std::string&)>& keep) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // keep runs with the mutex held, so it must not call back into the loader.
        for (auto it = jobs_.begin(); it != jobs_.end();) it = keep(it->first) ? std::next(it) : forget(it);
    }
    changed_.notify_all();
}

PictureLoader::Jobs::iterator PictureLoader::forget(Jobs::iterator it) {
    Job& job = it->second;
    // The worker holds an iterator to this job while it reads unlocked, so the job is only marked
    // and the worker erases it.
    if (job.state == State::Reading) {
        job.forgotten = true;
        return std::next(it);
    }
    if (job.state == State::Read) waitingPixels_ -= pixelsOf(job.file);
    return jobs_.erase(it);
}

void PictureLoader::waitUntilRead() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] {
        bool queued = false;
        for (const auto& [name, job] : jobs_) {
            if (job.state == State::Reading) return false;
            queued = queued || job.state == State::Queued;
        }
        // With the limit reached the worker starts nothing more, so waiting for an empty queue
        // would not end.
        return !queued || waitingPixels_ >= maxWaitingPixels_;
    });
}

void PictureLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The limit is tested before a read, so the last picture may overshoot it: with a limit of
        // 8 million and 7 million waiting, one of 4 million still goes in.
        changed_.wait(lock, [this] { return stopping_ || (!queue_.empty() && waitingPixels_ < maxWaitingPixels_); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        const auto it = jobs_.find(name);
        // A name taken or forgotten since it was asked for, or asked for twice, is passed over.
        if (it == jobs_.end() || it->second.state != State::Queued) continue;
        it->second.state = State::Reading;
        // Copied so that the read below needs no lock, and requests are not held up by the disk.
        const std::string path = it->second.path;
        lock.unlock();
        PictureFile file = readPictureFile(path);
        lock.lock();
        Job& job = it->second;  // a job being read stays where it is
        // Its pixels were not yet counted, so there is nothing to subtract.
        if (job.forgotten) {
            jobs_.erase(it);
        } else {
            job.file = std::move(file);
            job.state = State::Read;
            waitingPixels_ += pixelsOf(job.file);
        }
        lock.unlock();
        changed_.notify_all();
        lock.lock();
    }
}

}  // namespace engine
