/*
 * Turns a property list in XML into a ParticleDescription. Text or a file is parsed into a pugixml
 * document, its dict is indexed by key, and a Reader copies the values into a description that
 * starts from its defaults. A key that is absent or unusable leaves its default, and an unusable
 * one also adds a problem, so only a document that cannot be read, cannot be parsed or has no dict
 * gives nullopt. readParticleDescription hands the problems to its caller; the parse and load
 * functions log them and return the description alone.
 */
#include "engine/services/ParticleDescription.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace engine {

namespace {

// The keys that hold a plain number, and where each goes.
struct FloatKey {
    const char* key;
    float ParticleDescription::*field;
};
// Two spellings fill one field for the radial and for the tangential variance. The table is read
// in order, so when a file has both, a usable value under the longer spelling, listed second,
// wins.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleDescription::duration},
    {"particleLifespan", &ParticleDescription::particleLifespan},
    {"particleLifespanVariance", &ParticleDescription::particleLifespanVariance},
    {"angle", &ParticleDescription::angle},
    {"angleVariance", &ParticleDescription::angleVariance},
    {"sourcePositionVariancex", &ParticleDescription::sourcePositionVarianceX},
    {"sourcePositionVariancey", &ParticleDescription::sourcePositionVarianceY},
    {"speed", &ParticleDescription::speed},
    {"speedVariance", &ParticleDescription::speedVariance},
    {"gravityx", &ParticleDescription::gravityX},
    {"gravityy", &ParticleDescription::gravityY},
    {"radialAcceleration", &ParticleDescription::radialAcceleration},
    {"radialAccelVariance", &ParticleDescription::radialAccelerationVariance},
    {"radialAccelerationVariance", &ParticleDescription::radialAccelerationVariance},
    {"tangentialAcceleration", &ParticleDescription::tangentialAcceleration},
    {"tangentialAccelVariance", &ParticleDescription::tangentialAccelerationVariance},
    {"tangentialAccelerationVariance", &ParticleDescription::tangentialAccelerationVariance},
    {"maxRadius", &ParticleDescription::maxRadius},
    {"maxRadiusVariance", &ParticleDescription::maxRadiusVariance},
    {"minRadius", &ParticleDescription::minRadius},
    {"minRadiusVariance", &ParticleDescription::minRadiusVariance},
    {"rotatePerSecond", &ParticleDescription::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleDescription::rotatePerSecondVariance},
    {"startParticleSize", &ParticleDescription::startParticleSize},
    {"startParticleSizeVariance", &ParticleDescription::startParticleSizeVariance},
    {"finishParticleSize", &ParticleDescription::finishParticleSize},
    {"finishParticleSizeVariance", &ParticleDescription::finishParticleSizeVariance},
    {"rotationStart", &ParticleDescription::rotationStart},
    {"rotationStartVariance", &ParticleDescription::rotationStartVariance},
    {"rotationEnd", &ParticleDescription::rotationEnd},
    {"rotationEndVariance", &ParticleDescription::rotationEndVariance},
};

// Colours are four keys each: the prefix, then Red, Green, Blue and Alpha.
struct ColorKey {
    const char* prefix;
    ParticleColor ParticleDescription::*field;
};
constexpr ColorKey kColorKeys[] = {
    {"startColor", &ParticleDescription::startColor},
    {"startColorVariance", &ParticleDescription::startColorVariance},
    {"finishColor", &ParticleDescription::finishColor},
    {"finishColorVariance", &ParticleDescription::finishColorVariance},
};
struct ColorComponent {
    const char* suffix;
    float ParticleColor::*field;
};
constexpr ColorComponent kColorComponents[] = {
    {"Red", &ParticleColor::r},
    {"Green", &ParticleColor::g},
    {"Blue", &ParticleColor::b},
    {"Alpha", &ParticleColor::a},
};

// A dict's entries by key; an empty node is a key without a value. Later keys win.
using Entries = std::map<std::string, pugi::xml_node>;

// Steps over text and other nodes that are not elements. After the last sibling it returns the
// null node, which tests false.
pugi::xml_node nextElement(pugi::xml_node n) {
    for (n = n.next_sibling(); n && n.type() != pugi::node_element; n = n.next_sibling()) {
    }
    return n;
}

// The entries are handles into the document, not copies, so they are valid only while it lives.
// Only direct children of the dict are looked at; keys inside a nested dict are not picked up.
Entries readEntries(pugi::xml_node dict) {
    Entries entries;
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::strcmp(n.name(), "key") != 0) continue;
        pugi::xml_node value = nextElement(n);
        // Two keys in a row mean the first has no value: for key a, key b, real 1, a gets an empty
        // node and b gets the 1. Because n is not moved on in that case, the loop still reaches b
        // as a key.
        if (value && std::strcmp(value.name(), "key") == 0) value = pugi::xml_node();
        entries[n.child_value()] = value;
        // Continues after the value, which has been dealt with.
        if (value) n = value;
    }
    return entries;
}

// The result is a view into the argument's characters and must not outlive them. Text of nothing
// but spaces gives an empty view; " 12 " has its first character at 1 and its last at 2, so the
// length is 2 - 1 + 1 = 2.
std::string_view trimmed(std::string_view s) {
    const char* spaces = " \t\r\n";
    const size_t first = s.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(spaces) - first + 1);
}

// Typed access to the entries. An absent key is passed over silently; a key of the wrong kind or
// range is added to the problems, and in both cases the output argument keeps what it held. Both
// members are references, so the entries and the list must outlive the reader.
class Reader {
public:
    Reader(const Entries& entries, std::vector<ParticleKeyProblem>& problems) : entries_(entries), problems_(problems) {}

    bool has(const char* key) const { return entries_.count(key) != 0; }

    // A <real> or <integer> that fits a float; otherwise the default stays and the key is logged.
    void number(const char* key, float& out) const {
        double value = 0;
        if (readNumber(key, value)) out = static_cast<float>(value);
    }

    // A whole number within [low, high]; a real is taken by its whole part.
    void integer(const char* key, int& out, int low, int high) const {
        double value = 0;
        if (!readNumber(key, value)) return;
        // The limits are tested before the fraction is cut off: within 0..1, a value of 0.9
        // becomes 0, but 1.5 and -0.5 are refused. Testing first also keeps the cast within int,
        // since converting a larger double would be undefined.
        if (value < low || value > high) {
            complain(key, "is out of range");
            return;
        }
        out = static_cast<int>(value);
    }

    void string(const char* key, std::string& out) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return;
        // A key without a value is an empty node and is refused here too. An empty string element
        // is accepted and replaces the default with an empty text.
        if (!it->second || std::strcmp(it->second.name(), "string") != 0) {
            complain(key, "is not a string");
            return;
        }
        out = it->second.child_value();
    }

    // The problem list keeps its own copy of the key, which matters for colour keys, whose text is
    // a local of the loop that reads them.
    void complain(const char* key, const char* problem) const { problems_.push_back({key, problem}); }

private:
    // Shared by number and integer; value may be used only when this returns true.
    bool readNumber(const char* key, double& value) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        const pugi::xml_node node = it->second;
        if (!node || (std::strcmp(node.name(), "real") != 0 && std::strcmp(node.name(), "integer") != 0)) {
            complain(key, "is not a number");
            return false;
        }
        const std::string_view text = trimmed(node.child_value());
        // from_chars ignores the locale, so the decimal point is always a dot, but it skips no
        // leading spaces, hence the trimming. It also stops quietly at the first character it
        // cannot use: "1.5px" yields 1.5, and only the comparison of end with the end of the text
        // refuses it.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            complain(key, "is not a number");
            return false;
        }
        // Infinities and NaNs would spread through every particle; out-of-range values too, once narrowed.
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
            complain(key, "is not a usable number");
            return false;
        }
        return true;
    }

    const Entries& entries_;
    std::vector<ParticleKeyProblem>& problems_;
};

// Everything is copied out of the nodes here, so the result does not depend on the document.
ReadParticleDescription fromDictionary(pugi::xml_node dict) {
    const Entries entries = readEntries(dict);
    ReadParticleDescription out;
    const Reader read(entries, out.problems);
    ParticleDescription& d = out.description;

    read.integer("maxParticles", d.maxParticles, 0, ParticleDescription::MAX_PARTICLES_LIMIT);
    // Read through an int that starts at the default, so a refused value casts back to the default
    // type; the range 0..1 limits what the cast can see.
    int type = static_cast<int>(d.emitterType);
    read.integer("emitterType", type, 0, 1);
    d.emitterType = static_cast<ParticleDescription::EmitterType>(type);
    for (const FloatKey& k : kFloatKeys) read.number(k.key, d.*k.field);
    for (const ColorKey& c : kColorKeys) {
        for (const ColorComponent& component : kColorComponents) {
            const std::string key = std::string(c.prefix) + component.suffix;
            // The prefix and suffix make the key, such as "startColor" and "Red" for
            // "startColorRed". The first member pointer picks the colour in the description, the
            // second the component in that colour.
            read.number(key.c_str(), d.*c.field.*component.field);
        }
    }
    read.integer("blendFuncSource", d.blendFuncSource, 0, 0xFFFF);
    read.integer("blendFuncDestination", d.blendFuncDestination, 0, 0xFFFF);
    read.string("textureFileName", d.textureFileName);
    std::string imageData;
    read.string("textureImageData", imageData);
    // Only the presence of image data is recorded, not the data; blank content counts as none.
    d.embedsTexture = !trimmed(imageData).empty();

    // Without a rate of its own, an emitter keeps its pool full: maxParticles over one lifespan.
    d.emissionRate = d.particleLifespan > 0 ? static_cast<float>(d.maxParticles) / d.particleLifespan
                                            : static_cast<float>(d.maxParticles);
    // Starts from the rate derived above, for example 100 particles over a lifespan of 2 giving
    // 50, or maxParticles itself when the lifespan is not above 0, which avoids dividing by zero.
    // This must follow the reading of both values. An unreadable or negative rate leaves the
    // derived one in place.
    if (read.has("emissionRate")) {
        float rate = d.emissionRate;
        read.number("emissionRate", rate);
        if (rate < 0) {
            read.complain("emissionRate", "is negative");
        } else {
            d.emissionRate = rate;
        }
    }
    return out;
}

std::optional<ReadParticleDescription> fromDocument(const pugi::xml_document& doc, const std::string& name) {
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A bare dict as the root element is accepted as well as one inside a plist.
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        log("engine: particle description \"%s\" is not a property list with a dict", name.c_str());
        return std::nullopt;
    }
    return fromDictionary(dict);
}

// The description alone, its keys not taken logged.
std::optional<ParticleDescription> logged(std::optional<ReadParticleDescription> read, const std::string& name) {
    if (!read) return std::nullopt;
    // name serves the log lines only.
    read->logProblems(name);
    return std::move(read->description);
}

}  // namespace

void ReadParticleDescription::logProblems(const std::string& name) const {
    for (const ParticleKeyProblem& p : problems)
        log("engine: particle description \"%s\": key \"%s\" %s; its default is used", name.c_str(), p.key.c_str(),
            p.problem);
}

// The numbers fit together: a duration of 0.1 at a rate of 240 emits 24 particles, exactly
// maxParticles. Fields not set here keep their defaults.
ParticleDescription ParticleDescription::fallbackBurst() {
    ParticleDescription d;
    d.maxParticles = 24;
    d.duration = 0.1f;
    d.emissionRate = 240;
    d.particleLifespan = 0.6f;
    d.particleLifespanVariance = 0.2f;
    d.angle = 90;
    d.angleVariance = 180;
    d.speed = 120;
    d.speedVariance = 40;
    d.gravityY = -150;
    d.startParticleSize = 24;
    d.startParticleSizeVariance = 8;
    d.finishParticleSize = 8;
    d.startColor = {1, 0.9f, 0.3f, 1};
    d.finishColor = {1, 0.5f, 0.1f, 0};
    d.blendFuncDestination = 1;
    return d;
}

std::optional<ParticleDescription> parseParticleDescription(std::string_view text, const std::string& name) {
    pugi::xml_document doc;
    // load_buffer parses a copy, so the caller's text is not changed and need not be
    // null-terminated.
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        log("engine: particle description \"%s\" cannot be parsed (%s at offset %td)", name.c_str(),
            result.description(), result.offset);
        return std::nullopt;
    }
    return logged(fromDocument(doc, name), name);
}

std::optional<ParticleDescription> loadParticleDescription(const std::string& path, const std::string& name) {
    return logged(readParticleDescription(path, name), name);
}

std::optional<ReadParticleDescription> readParticleDescription(const std::string& path, const std::string& name) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    // These two statuses also make the result false, so they are tested first; otherwise a file
    // that cannot be opened would be logged as a parse error with an offset.
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
        log("engine: particle description \"%s\" cannot be read", name.c_str());
        return std::nullopt;
    }
    if (!result) {
        log("engine: particle description \"%s\" cannot be parsed (%s at offset %td)", name.c_str(),
            result.description(), result.offset);
        return std::nullopt;
    }
    return fromDocument(doc, name);
}

}  // namespace engine
