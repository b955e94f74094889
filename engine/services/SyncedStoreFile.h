#pragma once

#include "engine/services/StoreFile.h"

#include <string>
#include <utility>

namespace engine {

// The store's file on disk. A write goes to "<file>.tmp", which is synced, renamed over the file,
// and then the directory is synced, so that a crash at any moment leaves the old or the new
// complete file; whatever stands at "<file>.tmp" or at the file in their way (a directory) is set
// aside first. Nothing here logs: what it has to say comes back in the outcome, for the thread
// that owns the log.
class SyncedStoreFile : public StoreFile {
public:
    explicit SyncedStoreFile(std::string path) : path_(std::move(path)) {}

    Outcome write(const std::string& text) override;

private:
    std::string path_;
};

// Moves what stands at `path` to "<path>.bad" (which it replaces, when that is a file), or to a
// free "<path>.bad<N>" when "<path>.bad" cannot take it (a directory with something in it).
// Returns the new name, or empty (errno set) when it stays.
std::string moveAside(const std::string& path);

// The system's words for an errno value.
std::string errnoText(int error);

}  // namespace engine
