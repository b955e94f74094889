// Writing a file again in the ways that do or do not give it a new stamp (engine::FileStamp), for
// the tests of what the engine keeps from reading a file.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

enum class Rewrite {
    InPlace,   // the new bytes written over the old, the modification time put back
    Touched,   // the same, the modification time a second later
    Replaced,  // a new file renamed over it, the modification time put back
};

inline void rewriteFile(const std::filesystem::path& file, const std::string& bytes, Rewrite how) {
    namespace fs = std::filesystem;
    const fs::file_time_type modified = fs::last_write_time(file);
    fs::path target = file;
    if (how == Rewrite::Replaced) target += ".new";
    std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
    if (how == Rewrite::Replaced) fs::rename(target, file);
    fs::last_write_time(file, how == Rewrite::Touched ? modified + std::chrono::seconds(1) : modified);
}

}  // namespace testsupport
