#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The game's persistent key-value store: bool, int, float and string keys, kept as an XML map in the
// layout of Android's shared-preferences files so the host can read the same keys.
//
// Writes stay in memory until flush(); the game flushes after each write it wants kept. flush()
// writes "<file>.tmp", syncs it, renames it over the file and syncs the directory, so a crash at any
// moment leaves either the old or the new complete store on disk. A file that cannot be read as a
// store (not a regular file, larger than kMaxFileBytes, not a map) is set aside as "<file>.bad"
// (one log line) and the store starts empty; a missing file is simply an empty store. What the
// file holds is always well-formed XML 1.0: a key or text that XML cannot carry (a control
// character, bytes that are not UTF-8) is refused on write, and dropped, with a log line, on read.
class SettingsStore {
public:
    // Receives one line per write ("setting KEY TYPE VALUE") and per flush ("flush"), for the trace.
    using Observer = std::function<void(const std::string& text)>;

    // Far above what the game writes (a few kilobytes), far below what would strain memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    explicit SettingsStore(std::string filePath);

    // A key that is absent gives the default; a key that holds another type gives the default and
    // logs one line.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // A write replaces whatever the key held, of any type. A key or value that XML 1.0 cannot carry
    // (a control character other than tab, line feed and carriage return; bytes that are not
    // UTF-8) cannot be stored in the file; such a write is logged and ignored.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Returns false (and logs one line) when the store could not be written, or written but not
    // made durable. The values stay in memory; the file holds either its previous or the new
    // complete contents.
    bool flush();

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const std::string& getFilePath() const { return path_; }

private:
    using Value = std::variant<bool, int, float, std::string>;

    void load();
    void setAside(const std::string& reason);
    void set(const std::string& key, Value value);
    template <typename T>
    T get(const std::string& key, const T& defaultValue) const;

    std::string path_;
    // Sorted, so the same values always make the same file.
    std::map<std::string, Value> values_;
    Observer observer_;
};

}  // namespace engine
