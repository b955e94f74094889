#include "engine/services/StoreWriter.h"

#include <system_error>
#include <utility>

namespace engine {

StoreWriter::StoreWriter(std::unique_ptr<StoreFile> file) : file_(std::move(file)) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void StoreWriter::hand(std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        next_ = std::move(text);
    }
    wake_.notify_one();
    if (thread_.joinable()) return;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // A process at its limit of threads still keeps its settings: the text is written here,
        // as the frame would have written it without a writer.
        std::unique_lock<std::mutex> lock(mutex_);
        writeNext(lock);
    }
}

void StoreWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !next_ && !writing_; });
}

StoreWriter::Report StoreWriter::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, Report{});
}

void StoreWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return next_ || ending_; });
        // Going, but only once the last text handed is written.
        if (!next_) return;
        writeNext(lock);
    }
}

void StoreWriter::writeNext(std::unique_lock<std::mutex>& lock) {
    const std::string text = std::move(*next_);
    next_.reset();
    writing_ = true;
    lock.unlock();
    StoreFile::Outcome outcome = file_->write(text);
    lock.lock();
    writing_ = false;
    ++finished_.writes;
    finished_.error = std::move(outcome.error);
    for (std::string& note : outcome.notes) finished_.notes.push_back(std::move(note));
    idle_.notify_all();
}

}  // namespace engine
