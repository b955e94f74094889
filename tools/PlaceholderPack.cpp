/*
 * Writes a directory of placeholder assets from a JSON manifest: labelled boxes for pictures,
 * silent sounds, particle property lists, font copies, and skeletons with their atlases.
 * PlaceholderPack::write parses the manifest, lets a Writer empty the target directory, runs the
 * sections in a fixed order and writes the atlases last, when the skeletons have named their
 * regions. The Writer's sets and maps carry what one section must know of another. Entries claim
 * their file names before writing, so the first to use a name keeps it. A bad entry is reported
 * and skipped while the others go on, but a single report makes the result false.
 */
#include "PlaceholderPack.h"

#include "PngCanvas.h"
#include "TextPainter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace tools {

namespace fs = std::filesystem;
using Json = nlohmann::json;
// Skeleton files keep the manifest's order of slots and animations: it is their data order.
using OrderedJson = nlohmann::ordered_json;

namespace {

// The 32-bit FNV-1a hash. It is used instead of std::hash, whose values differ between libraries,
// so a name keeps its colour on every machine. The multiplication is meant to wrap at 32 bits, and
// the cast to unsigned char keeps bytes above 127 from being sign-extended.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Hue is in degrees and must not be negative, or the sector index would be; saturation and value
// run from 0 to 1. For hue 120, saturation 0.28 and value 0.96, c is 0.2688, h is 2 and x is 0, so
// the sector is {0, c, x}. Adding m = 0.6912 and scaling gives (176, 245, 176).
Rgba fromHsv(double hue, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double sectors[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const double* rgb = sectors[static_cast<int>(h) % 6];
    const double m = value - c;
    auto byte = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 255};
}

// A light colour of its own for every name, so neighbouring placeholders are told apart.
Rgba lightColour(std::string_view name) {
    return fromHsv(fnv1a(name) % 360, 0.28, 0.96);
}
// Takes its hue from the same hash as lightColour, so a box and its border match, the border being
// darker and stronger.
Rgba borderColour(std::string_view name) {
    return fromHsv(fnv1a(name) % 360, 0.5, 0.6);
}
constexpr Rgba kInk{45, 45, 55, 255};

// Only the last extension goes: "a.b.png" gives "a.b". A name whose only dot comes first, such as
// ".cfg", is kept whole.
std::string withoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Numbers as the C locale prints them, the same on every machine.
std::string number(double value) {
    char text[32];
    // Six significant digits: 176 / 255 becomes 0.690196, and 770 stays 770 without a decimal
    // point, so the integer entries of a property list can use it too.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Works character by character on the input, so the ampersands it adds are not escaped a second
// time.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Both ends are included, and a value written as 3.0 counts as whole. Callers read the value as
// int only after this has passed, so the range also keeps that conversion in bounds.
bool wholeNumberIn(const Json& value, double low, double high) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    return v >= low && v <= high && std::floor(v) == v;
}

// Writes the low byte first whatever the machine's own byte order: 36 in four bytes is 24 00 00 00
// in hex.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// One labelled box on an atlas page, named after the slot that shows it; sizes are in pixels of
// the page.
struct Region {
    std::string name;
    int width = 0;
    int height = 0;
};

}  // namespace

// The state of one write: where it goes, what has been written, and the atlases still to write
// once every skeleton has named its regions.
struct PlaceholderPack::Writer {
    // A reference, for the error sink, the font path and the counts; the Writer must not outlive
    // the pack that made it.
    PlaceholderPack& pack;
    fs::path dir;
    TextPainter painter;
    // File names claimed so far. A name stays claimed even if writing its file fails afterwards.
    std::set<std::string> written;
    // Kept apart from written so that skeleton() can tell a picture's name from other claimed
    // names.
    std::set<std::string> pictureNames;
    std::map<std::string, int> masks;  // picture name -> hole radius
    // Atlas file name to the regions that skeletons asked for. Filled by skeleton() and read by
    // writeAtlases(), in sorted order of the names.
    std::map<std::string, std::vector<Region>> atlases;
    // Set by report() and never cleared, so one problem anywhere decides the result of the write.
    bool failed = false;

    Writer(PlaceholderPack& owner, fs::path target) : pack(owner), dir(std::move(target)), painter(owner.fontPath_) {}

    // Marks the write as failed even when no error sink was given.
    void report(const std::string& line) {
        failed = true;
        if (pack.errors_) pack.errors_(line);
    }

    // Claims a file name for one entry; false (reported) when the name is unsafe or taken.
    bool claim(const char* what, const std::string& name) {
        if (!isPlainFileName(name)) {
            report(std::string(what) + " \"" + name + "\": not a plain file name; skipped");
            return false;
        }
        // Testing and recording are one step: insert refuses a name already present, so the
        // earlier entry keeps the file.
        if (!written.insert(name).second) {
            report(std::string(what) + " \"" + name + "\": the name is used twice; skipped");
            return false;
        }
        return true;
    }

    bool writeText(const std::string& name, const std::string& text) {
        // Binary mode, because the WAV bytes pass through here too and must not have line ends
        // translated.
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the state is tested, so that an error in flushing the last bytes, as on a
        // full disk, is noticed.
        out.close();
        if (!out) report("cannot write " + (dir / name).string());
        return static_cast<bool>(out);
    }

    bool prepare() {
        // Before anything is removed: without its font the pack cannot be written at all.
        if (!painter.ok()) {
            report(painter.error());
            return false;
        }
        std::error_code ec;
        if (fs::exists(dir, ec)) {
            if (!fs::is_directory(dir, ec)) {
                report(dir.string() + " is not a directory");
                return false;
            }
            bool empty = true;
            // Paths are gathered first and removed later: the directory is not changed while it is
            // walked, and nothing is lost if the marker turns out to be missing.
            std::vector<fs::path> old;
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                empty = false;
                // symlink_status looks at the link and not at its target, so a link is removed as
                // a link. Subdirectories are neither listed nor removed.
                const fs::file_status status = entry.symlink_status(ec);
                if (fs::is_regular_file(status) || fs::is_symlink(status)) old.push_back(entry.path());
            }
            // An empty directory is accepted without a marker; one with any content must show that
            // an earlier write made it, before files in it are deleted.
            if (!empty && !fs::exists(dir / kMarkerFile, ec)) {
                report("refusing to write into " + dir.string() + ": it holds files and is not a placeholder pack");
                return false;
            }
            for (const fs::path& file : old) {
                // remove also returns false when the file is already gone, which is fine here;
                // only a set error code counts as failure.
                if (!fs::remove(file, ec) && ec) {
                    report("cannot remove " + file.string() + ": " + ec.message());
                    return false;
                }
            }
        } else if (!fs::create_directories(dir, ec)) {
            report("cannot create " + dir.string() + ": " + ec.message());
            return false;
        }
        // Written before any asset, so that a run broken off halfway leaves a directory that the
        // next run accepts and rewrites.
        return writeText(kMarkerFile,
                         "Generated from the asset manifest; every file here is rewritten on each build.\n");
    }

    void drawLabelledBox(PngCanvas& canvas, const std::string& label, int x, int y, int w, int h) {
        canvas.fillRect(x, y, w, h, lightColour(label));
        // A fortieth of the shorter side, from 1 to 4: a 768 x 1024 box would get 19 and is held
        // at 4, a 100 x 60 box gets 1.
        const int border = std::clamp(std::min(w, h) / 40, 1, 4);
        canvas.frameRect(x, y, w, h, border, borderColour(label));
        // Two points of air between border and label. The last argument below follows the shorter
        // side as well: a third of it, from 8 to 64, so 20 for a side of 60.
        const int inset = border + 2;
        painter.drawCentred(canvas, label, x + inset, y + inset, w - 2 * inset, h - 2 * inset, kInk,
                            std::clamp(std::min(w, h) / 3, 8, 64));
    }

    bool savePicture(const PngCanvas& canvas, const std::string& name) {
        std::string error;
        if (canvas.save(dir / name, error)) return true;
        report(error);
        return false;
    }

    void pictures(const Json& section) {
        for (const auto& [name, size] : section.items()) {
            // The tests run left to right, so the elements are looked at only once the value is
            // known to be an array of two.
            if (!size.is_array() || size.size() != 2 || !wholeNumberIn(size[0], 1, kMaxPictureSide) ||
                !wholeNumberIn(size[1], 1, kMaxPictureSide)) {
                report("picture \"" + name + "\": the size must be [width, height] in whole points from 1 to " +
                       std::to_string(kMaxPictureSide) + "; skipped");
                continue;
            }
            // Noted before the claim, so that skeletons keep off the name even if this entry loses
            // it to another.
            pictureNames.insert(name);
            if (!claim("picture", name)) continue;
            PngCanvas canvas(size[0].get<int>(), size[1].get<int>(), {});
            // Relies on the masks section having been read before this one; otherwise the picture
            // would be drawn as an ordinary box.
            const auto hole = masks.find(name);
            if (hole != masks.end()) {
                drawRoundMask(canvas, hole->second);
            } else {
                // The label without its extension is also what the box's colours are derived from.
                drawLabelledBox(canvas, withoutExtension(name), 0, 0, canvas.width(), canvas.height());
            }
            if (savePicture(canvas, name)) ++pack.counts_.pictures;
        }
    }

    // The pictures a scene transition scales over the window: opaque black but for a round
    // transparent hole of the given radius at the centre.
    void readMasks(const Json& section) {
        for (const auto& [name, radius] : section.items()) {
            if (!wholeNumberIn(radius, 1, kMaxPictureSide)) {
                report("mask \"" + name + "\": the hole's radius must be a whole number of points; drawn as a picture");
                continue;
            }
            // Only a radius is noted here. It has an effect when the pictures section lists the
            // same name, which supplies the size.
            masks[name] = radius.get<int>();
        }
    }

    static void drawRoundMask(PngCanvas& canvas, int radius) {
        canvas.fillRect(0, 0, canvas.width(), canvas.height(), {0, 0, 0, 255});
        // Kept as doubles: for an even width of 768 the centre 384.0 lies on the line between two
        // pixels, for an odd one in the middle of a pixel.
        const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
        // The square around the hole is one pixel wider than the radius on each side, to take in
        // the soft edge.
        for (int y = static_cast<int>(cy) - radius - 1; y <= static_cast<int>(cy) + radius + 1; ++y) {
            for (int x = static_cast<int>(cx) - radius - 1; x <= static_cast<int>(cx) + radius + 1; ++x) {
                // Measured from the middle of the pixel, hence the 0.5.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // A pixel's share inside the hole, for a smooth edge.
                const double inside = std::clamp(radius + 0.5 - d, 0.0, 1.0);
                // With radius 100, a pixel at distance 99.5 or less is fully in the hole, one at
                // 100 gets half, a weight of 128, and one at 100.5 or more stays black.
                if (inside > 0) canvas.blend(x, y, {0, 0, 0, 0}, static_cast<std::uint8_t>(std::lround(inside * 255)));
            }
        }
    }

    // A PCM WAV file (the engine tells sounds apart by their content, not their extension): mono,
    // 8-bit, silent, exactly as long as the manifest says to the sample.
    void sounds(const Json& section) {
        for (const auto& [name, length] : section.items()) {
            // The type is tested first, as get<double>() is meant for numbers. A length of 0 is
            // allowed and gives a file with an empty data chunk.
            if (!length.is_number() || !(length.get<double>() >= 0) || length.get<double>() > kMaxSoundSeconds) {
                report("sound \"" + name + "\": the length must be from 0 to " + number(kMaxSoundSeconds) +
                       " seconds; skipped");
                continue;
            }
            if (!claim("sound", name)) continue;
            // At one byte a sample and one channel this is also the number of data bytes.
            const auto samples = static_cast<std::uint32_t>(std::llround(length.get<double>() * kSampleRate));
            // RIFF chunks are padded to an even length. The pad byte counts in the RIFF size but
            // not in the data size: 3 samples give 40 and 3, with 4 bytes appended.
            const std::uint32_t padding = samples & 1u;
            std::string wav = "RIFF";
            // 36 is what follows this field besides the samples: 4 bytes of "WAVE", 24 of the
            // format chunk with its header, and 8 of the data chunk's header.
            putLe(wav, 36 + samples + padding, 4);
            wav += "WAVEfmt ";
            // The length of the format chunk's body, which is the six fields below: 2 + 2 + 4 + 4
            // + 2 + 2.
            putLe(wav, 16, 4);
            putLe(wav, 1, 2);  // PCM
            putLe(wav, 1, 2);  // one channel
            putLe(wav, kSampleRate, 4);
            putLe(wav, kSampleRate, 4);  // bytes a second
            putLe(wav, 1, 2);            // bytes a frame
            putLe(wav, 8, 2);            // bits a sample
            wav += "data";
            putLe(wav, samples, 4);
            wav.append(samples + padding, static_cast<char>(0x80));  // the 8-bit silence level
            if (writeText(name, wav)) ++pack.counts_.sounds;
        }
    }

    // A property list with the usual emitter keys. A duration of -1 emits for ever (a glow, a
    // spray); a positive one is a burst.
    std::string emitter(const std::string& name, const std::string& texture, double duration) {
        const Rgba colour = lightColour(name);
        // A duration of 0 counts as a burst too; the only negative value that particles() lets
        // through is -1.
        const bool burst = duration >= 0;
        // Rates and limits fit together: a burst of 0.3 s at 100 a second emits about 30
        // particles, under its limit of 40, while a steady emitter at 30 a second with a life of 2
        // s keeps about 60 alive, its limit. Colour parts are scaled from bytes to 0 to 1.
        const std::vector<std::pair<std::string, double>> keys = {
            {"angle", burst ? 90 : 270},
            {"angleVariance", burst ? 180 : 20},
            {"blendFuncDestination", 1},
            {"blendFuncSource", 770},
            {"duration", duration},
            {"emissionRate", burst ? 100 : 30},
            {"emitterType", 0},
            {"finishColorAlpha", 0},
            {"finishColorBlue", colour.b / 255.0},
            {"finishColorGreen", colour.g / 255.0},
            {"finishColorRed", colour.r / 255.0},
            {"finishParticleSize", 8},
            {"finishParticleSizeVariance", 0},
            {"gravityx", 0},
            {"gravityy", burst ? -100 : -60},
            {"maxParticles", burst ? 40 : 60},
            {"particleLifespan", burst ? 0.8 : 2},
            {"particleLifespanVariance", 0.3},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"rotationEnd", 180},
            {"rotationEndVariance", 90},
            {"rotationStart", 0},
            {"rotationStartVariance", 90},
            {"sourcePositionVariancex", burst ? 10 : 40},
            {"sourcePositionVariancey", burst ? 10 : 5},
            {"speed", burst ? 160 : 60},
            {"speedVariance", burst ? 60 : 20},
            {"startColorAlpha", 1},
            {"startColorBlue", colour.b / 255.0},
            {"startColorGreen", colour.g / 255.0},
            {"startColorRed", colour.r / 255.0},
            {"startColorVarianceAlpha", 0},
            {"startColorVarianceBlue", 0.1},
            {"startColorVarianceGreen", 0.1},
            {"startColorVarianceRed", 0.1},
            {"startParticleSize", 24},
            {"startParticleSizeVariance", 8},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
        };
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : keys) {
            // All values are held as doubles, so the keys that need an integer tag are named here;
            // a new whole-number key has to be added to this test.
            const bool integral = key == "emitterType" || key == "maxParticles" || key == "blendFuncSource" ||
                                  key == "blendFuncDestination";
            out << "    <key>" << key << "</key>\n    <" << (integral ? "integer" : "real") << '>' << number(value)
                << "</" << (integral ? "integer" : "real") << ">\n";
        }
        // Without a texture the key is left out altogether. A plain file name may still hold
        // characters such as an ampersand, hence the escaping.
        if (!texture.empty())
            out << "    <key>textureFileName</key>\n    <string>" << xmlEscaped(texture) << "</string>\n";
        out << "</dict>\n</plist>\n";
        return out.str();
    }

    void particles(const Json& section) {
        for (const auto& [name, entry] : section.items()) {
            // For an entry that is not an object, end() is just a filler; the condition below
            // tests is_object() first, so it is not followed.
            const auto texture = entry.is_object() ? entry.find("texture") : entry.end();
            const auto duration = entry.is_object() ? entry.find("duration") : entry.end();
            if (!entry.is_object() || (texture != entry.end() && !texture->is_string()) ||
                (duration != entry.end() &&
                 (!duration->is_number() || (duration->get<double>() < 0 && duration->get<double>() != -1)))) {
                report("particle \"" + name + "\": needs {\"texture\": name, \"duration\": seconds or -1}; skipped");
                continue;
            }
            // A missing texture and an empty one are treated alike.
            const std::string picture = texture == entry.end() ? "" : texture->get<std::string>();
            if (!picture.empty() && !isPlainFileName(picture)) {
                report("particle \"" + name + "\": its texture \"" + picture + "\" is not a plain file name; skipped");
                continue;
            }
            if (!claim("particle", name)) continue;
            // An entry without a duration becomes a short burst of 0.3 s.
            if (writeText(name, emitter(name, picture, duration == entry.end() ? 0.3 : duration->get<double>())))
                ++pack.counts_.particles;
        }
    }

    void fonts(const Json& section) {
        for (const Json& font : section) {
            if (!font.is_string()) {
                report("font " + font.dump() + ": not a file name; skipped");
                continue;
            }
            const std::string name = font.get<std::string>();
            if (!claim("font", name)) continue;
            std::error_code ec;
            // Whatever the manifest calls it, a font is a copy of the one file that the labels are
            // drawn with.
            fs::copy_file(pack.fontPath_, dir / name, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                report("font \"" + name + "\": cannot copy " + pack.fontPath_ + ": " + ec.message());
                continue;
            }
            ++pack.counts_.fonts;
        }
    }

    // One root bone; each slot shows a region attachment of its own name; the attachments stack
    // down the setup-pose bounds in slot order, and each animation keys the root at 0 and at its
    // duration, so that its last key time is the manifest's duration.
    void skeletons(const Json& section) {
        for (const auto& [name, entry] : section.items()) {
            if (!skeleton(name, entry)) continue;
            ++pack.counts_.skeletons;
        }
    }

    // Checks the whole entry before it claims the name or touches the atlases, so a rejected
    // skeleton leaves no regions behind.
    bool skeleton(const std::string& name, const Json& entry) {
        // Returns false so that a failed check can report and leave in a single statement.
        auto malformed = [&](const std::string& why) {
            report("skeleton \"" + name + "\": " + why + "; skipped");
            return false;
        };
        if (!entry.is_object()) return malformed("not an object");
        const auto atlas = entry.find("atlas");
        if (atlas == entry.end() || !atlas->is_string()) return malformed("no atlas");
        const std::string atlasName = atlas->get<std::string>();
        if (!isPlainFileName(atlasName)) return malformed("its atlas \"" + atlasName + "\" is not a plain file name");
        const auto bounds = entry.find("bounds");
        if (bounds == entry.end() || !bounds->is_array() || bounds->size() != 4 ||
            !std::all_of(bounds->begin(), bounds->end(), [](const Json& v) { return v.is_number(); }) ||
            !((*bounds)[2].get<double>() >= 1 && (*bounds)[2].get<double>() <= kMaxPictureSide) ||
            !((*bounds)[3].get<double>() >= 1 && (*bounds)[3].get<double>() <= kMaxPictureSide))
            return malformed("bounds must be [x, y, width, height] with sides from 1 to " +
                             std::to_string(kMaxPictureSide));
        std::vector<std::string> slots;
        if (const auto s = entry.find("slots"); s != entry.end()) {
            if (!s->is_array()) return malformed("slots must be a list of names");
            for (const Json& slot : *s) {
                if (!slot.is_string() || slot.get<std::string>().empty()) return malformed("a slot has no name");
                slots.push_back(slot.get<std::string>());
            }
        }
        // Covers a missing list and an empty one. With at least one slot the atlas gets a region,
        // and the height below is not divided by zero.
        if (slots.empty()) slots.emplace_back("root");
        std::vector<std::pair<std::string, double>> animations;
        if (const auto a = entry.find("animations"); a != entry.end()) {
            if (!a->is_array()) return malformed("animations must be a list of [name, duration]");
            for (const Json& anim : *a) {
                if (!anim.is_array() || anim.size() != 2 || !anim[0].is_string() || !anim[1].is_number() ||
                    !(anim[1].get<double>() >= 0))
                    return malformed("an animation is not [name, duration >= 0]");
                animations.emplace_back(anim[0].get<std::string>(), anim[1].get<double>());
            }
        }
        const std::string page = withoutExtension(atlasName) + ".png";
        // The page itself is claimed only in writeAtlases(), after the skeleton is on disk.
        // Testing here avoids writing a skeleton whose atlas would then be refused.
        if (pictureNames.count(page)) return malformed("its atlas page \"" + page + "\" is also a picture");
        if (!claim("skeleton", name)) return false;

        const double x = (*bounds)[0].get<double>(), y = (*bounds)[1].get<double>();
        const double w = (*bounds)[2].get<double>(), h = (*bounds)[3].get<double>();
        const int regionWidth = static_cast<int>(std::ceil(w));
        // Whole-number division: a height of 100 over three slots gives 33 each and leaves one
        // point unused at the bottom. Many slots in a low box still get 1 each.
        const int regionHeight = std::max(1, static_cast<int>(std::ceil(h)) / static_cast<int>(slots.size()));

        OrderedJson doc;
        doc["skeleton"] = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
        // array() is spelled out because the JSON library reads a braced list of name and value
        // pairs as an object.
        doc["bones"] = OrderedJson::array({{{"name", "root"}}});
        doc["slots"] = OrderedJson::array();
        OrderedJson attachments = OrderedJson::object();
        // Creates the list on first use; a later skeleton naming the same atlas adds to the same
        // one.
        std::vector<Region>& regions = atlases[atlasName];
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string& slot = slots[i];
            doc["slots"].push_back({{"name", slot}, {"bone", "root"}, {"color", "ffffffff"}, {"attachment", slot}});
            // Attachments are placed by their centres, with y growing upwards. For y = 0, h = 100
            // and three slots of 33 the centres are 83.5, 50.5 and 17.5, so the first slot is on
            // top.
            attachments[slot][slot] = {{"x", x + w / 2},
                                       {"y", y + h - (static_cast<double>(i) + 0.5) * regionHeight},
                                       {"width", regionWidth},
                                       {"height", regionHeight}};
            // Two skeletons on one atlas share its regions; the first to name one sets its size.
            if (std::none_of(regions.begin(), regions.end(), [&](const Region& r) { return r.name == slot; }))
                regions.push_back({slot, regionWidth, regionHeight});
        }
        doc["skins"] = OrderedJson::array({{{"name", "default"}, {"attachments", attachments}}});
        doc["animations"] = OrderedJson::object();
        for (const auto& [anim, duration] : animations) {
            OrderedJson keys = OrderedJson::array({{{"time", 0}, {"angle", 0}}});
            // With a duration of 0 the key at time 0 already is the last one, and a second would
            // repeat its time.
            if (duration > 0) keys.push_back({{"time", duration}, {"angle", 0}});
            // Each brace level is one name and value pair and so becomes an object: bones, then
            // root, then rotate with the list of keys. An animation name listed twice keeps its
            // later duration.
            doc["animations"][anim] = {{"bones", {{"root", {{"rotate", keys}}}}}};
        }
        return writeText(name, doc.dump(2) + "\n");
    }

    // The text atlas: one page, its regions stacked from the top, each drawn as a labelled box.
    void writeAtlases() {
        for (const auto& [name, regions] : atlases) {
            if (!claim("atlas", name)) continue;
            const std::string page = withoutExtension(name) + ".png";
            // The page name is built as in skeleton(). Two atlases that differ only in their
            // extension share a page name, and the second is reported and not written.
            if (!claim("atlas page", page)) continue;
            // Regions are stacked, so the page is as wide as the widest and as high as all
            // together: 100 x 33 and 80 x 50 need 100 x 83.
            int width = 1, height = 0;
            for (const Region& r : regions) {
                width = std::max(width, r.width);
                height += r.height;
            }
            // Only the height can outgrow the page, as it is a sum; a region's width comes from
            // bounds already limited to kMaxPictureSide.
            if (height > kMaxPictureSide) {
                report("atlas \"" + name + "\": its regions do not fit one page; skipped");
                continue;
            }
            PngCanvas canvas(width, std::max(height, 1), {});
            std::ostringstream text;
            text << page << "\nsize: " << width << ',' << std::max(height, 1)
                 << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
            int top = 0;
            for (const Region& r : regions) {
                drawLabelledBox(canvas, r.name, 0, top, r.width, r.height);
                // The box is drawn and described at the same top, so both must stay in one loop.
                // The size and orig values are equal and the offset is 0 because nothing is
                // trimmed.
                text << r.name << "\n  rotate: false\n  xy: 0, " << top << "\n  size: " << r.width << ", " << r.height
                     << "\n  orig: " << r.width << ", " << r.height << "\n  offset: 0, 0\n  index: -1\n";
                top += r.height;
            }
            // The picture goes first, and the text is written only if that worked, so no atlas
            // file names a page that could not be saved.
            if (savePicture(canvas, page) && writeText(name, text.str())) ++pack.counts_.atlases;
        }
    }
};

PlaceholderPack::PlaceholderPack(std::string fontPath, ErrorSink errors)
    : fontPath_(std::move(fontPath)), errors_(std::move(errors)) {}

bool PlaceholderPack::isPlainFileName(std::string_view name) {
    // The two dot names pass the character test below but mean directories, so they are refused by
    // themselves.
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Compared as unsigned, since the bytes of a UTF-8 name can be negative as char and would
        // be taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

bool PlaceholderPack::write(const std::string& manifestJson, const fs::path& dir) {
    // Starts from zero, so a pack object can be written more than once without adding up the
    // counts.
    counts_ = {};
    Writer writer(*this, dir);
    // The false turns exceptions off: text that does not parse comes back as a discarded value,
    // tested next.
    const Json doc = Json::parse(manifestJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        writer.report("the manifest is not a JSON object");
        return false;
    }
    // Comes after the manifest has been parsed, so an unreadable manifest leaves the files of an
    // earlier pack in place.
    if (!writer.prepare()) return false;
    // Ties a section's name to the JSON type it must have and the Writer method that handles it.
    struct Section {
        const char* name;
        Json::value_t type;
        void (Writer::*write)(const Json&);
    };
    // Masks first, to draw their pictures as masks; pictures next: a skeleton's atlas page must
    // not take a picture's name.
    static constexpr Section kSections[] = {
        {"masks", Json::value_t::object, &Writer::readMasks},
        {"pictures", Json::value_t::object, &Writer::pictures},   {"sounds", Json::value_t::object, &Writer::sounds},
        {"particles", Json::value_t::object, &Writer::particles}, {"fonts", Json::value_t::array, &Writer::fonts},
        {"skeletons", Json::value_t::object, &Writer::skeletons},
    };
    for (const Section& section : kSections) {
        const auto it = doc.find(section.name);
        // Sections are optional; a missing one is not reported.
        if (it == doc.end()) continue;
        // Checked here because the methods walk the section as an object or a list without testing
        // it again.
        if (it->type() != section.type) {
            writer.report(std::string("the manifest's \"") + section.name + "\" section has the wrong type; skipped");
            continue;
        }
        (writer.*section.write)(*it);
    }
    writer.writeAtlases();
    // False can still mean that most files were written, since bad entries are skipped one at a
    // time.
    return !writer.failed;
}

}  // namespace tools
