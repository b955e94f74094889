#pragma once

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// The input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A directory of this process's own, for what the readers read and write.
inline const std::filesystem::path& ownDirectory() {
    static const std::filesystem::path dir = [] {
        auto made = std::filesystem::temp_directory_path() / ("vantaloo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return dir;
}

// A file there holding the input, for the readers that read files.
inline std::string asFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::string path = (ownDirectory() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// The engine's log lines of what runs while it is in scope; none reach standard error.
struct Lines {
    std::vector<std::string> lines;
    int sink = engine::addLogSink([this](const std::string& line) { lines.push_back(line); });
    Lines() = default;
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines() { engine::removeLogSink(sink); }
};

// A property that must hold whatever the input: libFuzzer reports the input that breaks it.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
