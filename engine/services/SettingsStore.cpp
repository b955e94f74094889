/*
 * Keeps typed settings in a sorted map in memory, backed by a shared-preferences XML file.
 * Constructing the store loads the file, or moves an unreadable one aside and starts empty.
 * Setters check a value's characters and size, then change only the map; flush marks a write as
 * due, and startSave hands the whole map, serialized, to the writer. The writer's results are
 * picked up by the next startSave or save. entryBytes_ must follow values_ at every change: it is
 * the serialized size of the entries, by which the written file is held to its cap.
 */
#include "engine/services/SettingsStore.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"
#include "engine/core/Utf8.h"
#include "engine/services/StoreWriter.h"
#include "engine/services/SyncedStoreFile.h"

#include <sys/stat.h>

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// The first line of every shared-preferences file, byte for byte as the platform writes it.
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

// pugixml writes line breaks and tabs in attribute values as character references, but a carriage
// return in text as is; end-of-line normalisation and attribute whitespace conversion would turn
// those into '\n' and ' ' when reading. Without them every character we write reads back exactly.
// A fragment parse keeps stray text outside <map>, so a file that has any is caught.
constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// In the order of Value's alternatives, because a variant's index() picks the name.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "string"};

// Whether the text is UTF-8 made only of characters an XML 1.0 document may hold (not even a
// character reference can carry the others), so that any XML reader, the host's included, reads
// the store back.
bool fitsXml(const std::string& text) {
    // The round trip is the UTF-8 check: text that does not come back byte for byte is refused, so
    // the loop below only has to judge code points.
    const std::u32string decoded = decodeUtf8(text);
    if (encodeUtf8(decoded) != text) return false;
    for (const char32_t c : decoded) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed) return false;
    }
    return true;
}

template <typename T>
constexpr const char* typeName() {
    if constexpr (std::is_same_v<T, bool>) return kTypeNames[0];
    if constexpr (std::is_same_v<T, int>) return kTypeNames[1];
    if constexpr (std::is_same_v<T, float>) return kTypeNames[2];
    if constexpr (std::is_same_v<T, std::string>) return kTypeNames[3];
}

// Shortest decimal that reads back to the same float; the platform's spelling for the non-finite ones.
std::string formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // to_chars writes no terminating null, so the end of the text comes from result.ptr; 0.1f
    // gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Takes back the spellings formatFloat writes. A number must use up the whole text and be in
// range, so "1.5x", " 1" and "1e99" all fail.
bool parseFloat(const std::string& text, float& out) {
    if (text == "NaN") {
        out = std::nanf("");
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out = text[0] == '-' ? -HUGE_VALF : HUGE_VALF;
        return true;
    }
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// from_chars reports overflow instead of wrapping, so with a 32-bit int 2147483648 is refused, as
// are a leading plus sign and trailing characters.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Keys go bare into a trace line unless that would make the line ambiguous.
std::string traceKey(const std::string& key) {
    // An empty key is quoted too, or the line would show only two spaces where the key belongs. A
    // key "a int" left bare would read as key "a" of type int.
    bool bare = !key.empty();
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ' || c == '"' || u < 0x20 || u == 0x7f) bare = false;
    }
    return bare ? key : quoted(key);
}

bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    }
    return true;
}

// pugixml may deliver its output in several pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

using Value = std::variant<bool, int, float, std::string>;

// One entry as the file holds it: a line of its own, indented inside <map>.
std::string entryText(const std::string& key, const Value& value) {
    // Also the measure of an entry's size for the budget, so it must give the very bytes serialize
    // writes. A boolean named "mute" holding true takes 41: 4 of indent, 36 of element and a line
    // break. Key and string must have passed fitsXml, since the c_str() calls below would cut them
    // at a null character.
    pugi::xml_document doc;
    std::visit(
        [&doc, &key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                pugi::xml_node node = doc.append_child("boolean");
                node.append_attribute("name") = key.c_str();
                node.append_attribute("value") = v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int>) {
                pugi::xml_node node = doc.append_child("int");
                node.append_attribute("name") = key.c_str();
                node.append_attribute("value") = std::to_string(v).c_str();
            } else if constexpr (std::is_same_v<T, float>) {
                pugi::xml_node node = doc.append_child("float");
                node.append_attribute("name") = key.c_str();
                node.append_attribute("value") = formatFloat(v).c_str();
            } else {
                pugi::xml_node node = doc.append_child("string");
                node.append_attribute("name") = key.c_str();
                // Always a text child, so an empty string is written "<string ...></string>".
                node.append_child(pugi::node_pcdata).set_value(v.c_str());
            }
        },
        value);
    StringWriter writer;
    doc.save(writer, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The entry is the root of its own document, where pugixml indents nothing, so its place
    // inside the map is put in by hand.
    return "    " + writer.out;
}

// The map's frame is fixed text round the entries, so the file's size follows from the sum of the
// entry sizes without serializing it all.
constexpr std::string_view kMapOpen = "<map>\n";
constexpr std::string_view kMapClose = "</map>\n";
constexpr std::string_view kEmptyMap = "<map />\n";

// What the entries may take so that the whole file stays within its cap.
constexpr std::size_t kEntryBudget =
    SettingsStore::kMaxFileBytes - std::char_traits<char>::length(kDeclaration) - kMapOpen.size() - kMapClose.size();

// The map is sorted by key, so the same settings give the same bytes whatever order they were set
// in.
std::string serialize(const std::map<std::string, Value>& values) {
    std::string out = kDeclaration;
    if (values.empty()) return out.append(kEmptyMap);
    out.append(kMapOpen);
    for (const auto& [key, value] : values) out += entryText(key, value);
    return out.append(kMapClose);
}

// Whether the key and its value are within what the store keeps of each.
bool withinEntryBounds(const std::string& key, const Value& value) {
    // Both limits count bytes before escaping. The written entry can be longer, an ampersand
    // taking five bytes, and that is left to the budget check.
    const auto* text = std::get_if<std::string>(&value);
    return key.size() <= SettingsStore::kMaxKeyBytes && (!text || text->size() <= SettingsStore::kMaxStringBytes);
}

}  // namespace

// Both arguments read filePath and their order of evaluation is not fixed, so neither may move
// from it.
SettingsStore::SettingsStore(std::string filePath) : SettingsStore(filePath, std::make_unique<SyncedStoreFile>(filePath)) {}

// The StoreFile goes to the writer; loading reads path_ itself, whichever StoreFile is passed in.
SettingsStore::SettingsStore(std::string filePath, std::unique_ptr<StoreFile> file)
    : path_(std::move(filePath)), writer_(std::make_unique<StoreWriter>(std::move(file))) {
    load();
}

// Defined where StoreWriter is a complete type, as destroying the unique_ptr needs. A flush still
// due is not handed over here, so startSave or save has to come first.
SettingsStore::~SettingsStore() = default;

template <typename T>
T SettingsStore::get(const std::string& key, const T& defaultValue) const {
    // The stored type must match exactly, with no conversion: an int 3 read as a float gives the
    // default and a log line. A key that is absent gives the default silently.
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    log("engine: setting %s holds %s, read as %s; gave the default", excerpt(key).c_str(),
        kTypeNames[it->second.index()], typeName<T>());
    return defaultValue;
}

// The type to look for is deduced from the default, here and in the getters below.
bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    return get(key, defaultValue);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    return get(key, defaultValue);
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

// The argument's own type picks the alternative of Value, here and in the setters below, so
// setting a key with another type replaces its type as well.
void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    set(key, value);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

// Each refusal returns before anything is changed, so the old value, entryBytes_ and the observer
// are left as they were.
void SettingsStore::set(const std::string& key, Value value) {
    const auto* text = std::get_if<std::string>(&value);
    // Has to come before entryText, which relies on text without null characters.
    if (!fitsXml(key) || (text && !fitsXml(*text))) {
        log("engine: setting %s not stored: a control character or a byte that is not UTF-8 cannot be kept in the "
            "store",
            excerpt(key).c_str());
        return;
    }
    if (!withinEntryBounds(key, value)) {
        log("engine: setting %s not stored: the store keeps keys of up to %zu bytes and strings of up to %zu",
            excerpt(key).c_str(), kMaxKeyBytes, kMaxStringBytes);
        return;
    }
    const std::size_t bytes = entryText(key, value).size();
    const auto old = values_.find(key);
    const std::size_t oldBytes = old == values_.end() ? 0 : entryText(key, old->second).size();
    // Replacing a value frees the old entry's bytes first, so a full store still takes one that is
    // no longer. With 1000 bytes in use, turning "mute" from true (41) to false (42) gives 1001.
    // The subtraction cannot wrap, because entryBytes_ includes the old entry.
    if (entryBytes_ - oldBytes + bytes > kEntryBudget) {
        log("engine: setting %s not stored: the store's file would grow past %zu bytes", excerpt(key).c_str(),
            kMaxFileBytes);
        return;
    }
    entryBytes_ = entryBytes_ - oldBytes + bytes;
    std::string line;
    // The line is built while the value is still here to read, before the move into the map, and
    // sent after it, so the observer finds the new value already stored.
    if (observer_) {
        line = "setting " + traceKey(key) + " " + kTypeNames[value.index()] + " ";
        std::visit(
            [&line](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    line += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, int>) {
                    line += std::to_string(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    line += formatFloat(v);
                } else {
                    line += quoted(v);
                }
            },
            value);
    }
    values_[key] = std::move(value);
    if (observer_) observer_(line);
}

// Writes nothing itself: several flushes before the next startSave lead to one write, though the
// observer hears each of them.
void SettingsStore::flush() {
    if (observer_) observer_("flush");
    due_ = true;
}

void SettingsStore::startSave() {
    // Heard even when nothing is due, so the outcome of an earlier write still reaches the log.
    hearWriter();
    if (!due_) return;
    // Cleared on handing over, not on success. The text handed is a snapshot, so settings changed
    // afterwards need another flush.
    due_ = false;
    writer_->hand(serialize(values_));
}

// The result is that of the last write reported. With no flush due nothing new is handed over, and
// an earlier failure still gives false.
bool SettingsStore::save() {
    startSave();
    writer_->wait();
    hearWriter();
    return saveError_.empty();
}

void SettingsStore::hearWriter() {
    StoreWriter::Report report = writer_->take();
    // Passed as an argument, not as the format, since a note may hold a percent sign.
    for (const std::string& note : report.notes) log("%s", note.c_str());
    // A report without writes must not clear an earlier error; only a newer write replaces it.
    if (report.writes > 0) saveError_ = std::move(report.error);
}

// Entries gather in a local map that is taken over at the end, so a file found bad halfway leaves
// no part of itself in the store.
void SettingsStore::load() {
    struct stat info {};
    // A missing file is simply an empty store, with no log line. lstat does not follow links, so a
    // dangling link counts as present and goes on to the read.
    if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT) return;
    std::string data;
    std::string error;
    if (!readRegularFile(path_, kMaxFileBytes, data, error)) return setAside(error);

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size(), kParseFlags, pugi::encoding_utf8);
    if (!parsed) {
        return setAside(std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
    }
    pugi::xml_node map;
    // The parse flags make no nodes for the declaration or comments. A second map element fails
    // the first test, as map is set by then, and is refused by the second for not being text.
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_element && !map && std::strcmp(node.name(), "map") == 0) {
            map = node;
        } else if (node.type() != pugi::node_pcdata || !isBlank(node.value())) {
            return setAside("not a single <map> element");
        }
    }
    if (!map) return setAside("no <map> element");

    std::map<std::string, Value> loaded;
    for (pugi::xml_node node : map.children()) {
        // White space is kept only where it is an element's sole child, which happens here when
        // the map holds nothing else.
        if (node.type() == pugi::node_pcdata && isBlank(node.value())) continue;
        if (node.type() != pugi::node_element) return setAside("text outside the entries");
        const pugi::xml_attribute name = node.attribute("name");
        if (!name) return setAside(std::string("a <") + node.name() + "> without a name");
        const std::string key = name.value();
        const std::string kind = node.name();
        // A missing attribute reads as empty text, which the boolean, int and float branches
        // refuse; strings take their content from child nodes instead.
        const std::string text = node.attribute("value").value();
        Value value;
        if (kind == "boolean") {
            if (text != "true" && text != "false") return setAside("bad boolean value for " + excerpt(key));
            value = text == "true";
        } else if (kind == "int") {
            int number = 0;
            if (!parseInt(text, number)) return setAside("bad int value for " + excerpt(key));
            value = number;
        } else if (kind == "float") {
            float number = 0.0f;
            if (!parseFloat(text, number)) return setAside("bad float value for " + excerpt(key));
            value = number;
        } else if (kind == "string") {
            std::string content;
            // Text and CDATA sections arrive as separate nodes and are joined in order; an element
            // with no children is an empty string.
            for (pugi::xml_node part : node.children()) {
                if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata) {
                    return setAside("markup inside the string " + excerpt(key));
                }
                content += part.value();
            }
            value = std::move(content);
        } else {
            return setAside("unknown entry " + excerpt(kind) + " for " + excerpt(key));
        }
        // The parser turns character references into the characters themselves, so a well-formed
        // file can still hold text that cannot be written. That costs the one entry, not the file.
        if (!fitsXml(key) || (std::holds_alternative<std::string>(value) && !fitsXml(std::get<std::string>(value)))) {
            log("engine: setting %s dropped from the store: a control character or a byte that is not UTF-8 "
                "cannot be written back",
                excerpt(key).c_str());
            continue;
        }
        // A repeated key sets the whole file aside, even if both values agree.
        if (!loaded.emplace(key, std::move(value)).second) return setAside("key " + excerpt(key) + " twice");
    }
    // What the store would not take as a write, it does not take from its file either, so that its
    // own output always fits in its cap however compact the file it read: in the order it writes
    // them, the entries that would not fit are dropped.
    std::size_t loadedBytes = 0;
    std::size_t pastBounds = 0;
    for (auto it = loaded.begin(); it != loaded.end();) {
        // An entry out of bounds counts as one byte more than the whole budget, so the test below
        // drops it however little has been kept.
        const std::size_t bytes =
            withinEntryBounds(it->first, it->second) ? entryText(it->first, it->second).size() : kEntryBudget + 1;
        // Dropping one entry does not end the loop: with 50 bytes left, an entry of 60 goes and a
        // following one of 40 stays.
        if (loadedBytes + bytes > kEntryBudget) {
            ++pastBounds;
            it = loaded.erase(it);
        } else {
            loadedBytes += bytes;
            ++it;
        }
    }
    if (pastBounds > 0) {
        log("engine: settings store \"%s\": %zu entries dropped, past what the store keeps (keys of up to %zu "
            "bytes, strings of up to %zu, a file of up to %zu as it writes it)",
            path_.c_str(), pastBounds, kMaxKeyBytes, kMaxStringBytes, kMaxFileBytes);
    }
    // Set together, since set() subtracts a replaced entry's size from this sum. The file is not
    // marked due, so dropped entries stay in it until a later write.
    values_ = std::move(loaded);
    entryBytes_ = loadedBytes;
}

void SettingsStore::setAside(const std::string& reason) {
    values_.clear();
    entryBytes_ = 0;
    // An empty name means the move failed, and errno is then read for the reason, so no call that
    // could change it belongs in between. The store starts empty either way.
    if (const std::string bad = moveAside(path_); !bad.empty()) {
        log("engine: settings store \"%s\" is unreadable (%s); set aside as \"%s\", starting empty", path_.c_str(),
            reason.c_str(), bad.c_str());
    } else {
        log("engine: settings store \"%s\" is unreadable (%s) and could not be set aside (%s); starting empty",
            path_.c_str(), reason.c_str(), errnoText(errno).c_str());
    }
}

}  // namespace engine
