#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tools {

// How many files of each kind the last write produced.
struct PackCounts {
    size_t pictures = 0;
    size_t sounds = 0;
    size_t particles = 0;
    size_t fonts = 0;
    size_t skeletons = 0;
    size_t atlases = 0;
};

// Turns the asset manifest into a directory of stand-ins that the engine loads through its real
// loaders: a labelled PNG of the right size for each picture, a silent WAV of the right length
// under each sound's name, a property list for each particle description, a copy of the label
// font under each font's name, and for each skeleton its JSON, its text atlas and the atlas's
// page picture. The same manifest always gives the same bytes.
class PlaceholderPack {
public:
    using ErrorSink = std::function<void(const std::string& line)>;

    // fontPath: the font drawn on the pictures and copied for every font entry.
    PlaceholderPack(std::string fontPath, ErrorSink errors);

    // Writes the pack for the manifest's JSON text into dir. A missing directory is created; an
    // existing one must be empty or a pack written here before (it carries the marker file), and
    // its files are replaced, so that names dropped from the manifest do not linger. Entries that
    // are malformed or whose names are not plain file names are reported and skipped; the result
    // is false when anything was reported.
    bool write(const std::string& manifestJson, const std::filesystem::path& dir);

    const PackCounts& counts() const { return counts_; }

    // A name that stays inside the pack: not empty, no directory part, not "." or "..", no control
    // characters. Manifest names become file names, so nothing else is written.
    static bool isPlainFileName(std::string_view name);

    static constexpr const char* kMarkerFile = ".placeholder-pack";
    static constexpr int kSampleRate = 8000;  // 8-bit mono samples a second
    static constexpr int kMaxPictureSide = 4096;
    static constexpr double kMaxSoundSeconds = 600;

private:
    struct Writer;

    std::string fontPath_;
    ErrorSink errors_;
    PackCounts counts_;
};

}  // namespace tools
