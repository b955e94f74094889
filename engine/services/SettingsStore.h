#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class StoreFile;
class StoreWriter;

// The game's persistent key-value store: bool, int, float and string keys, kept as an XML map in the
// layout of Android's shared-preferences files so the host can read the same keys.
//
// Writes stay in memory until flush(); the game flushes after each write it wants kept. flush()
// only marks the store as due: the engine saves it once at the end of the frame, however many
// flushes the frame asked for, so that entering an activity costs one rewrite, not one per
// setting. That save hands the store's text to a writer thread of its own (StoreWriter) and
// returns at once, so the frame never waits for the disk; the engine's end and the app's going
// to the background wait for it (save()). The file is written through SyncedStoreFile
// ("<file>.tmp", synced, renamed over the file, the directory synced), so a crash at any moment
// leaves either the old or the new complete store on disk. Every read is from memory: what a
// reader sees never depends on the writer.
//
// A file that cannot be read as a store (not a regular file, larger than kMaxFileBytes, not a map)
// is set aside as "<file>.bad" (or "<file>.bad1", ... when that is taken; one log line) and the
// store starts empty; a missing file is simply an empty store. What the file holds is always
// well-formed XML 1.0: a key or text that XML cannot carry (a control character, bytes that are
// not UTF-8) is refused on write, and dropped, with a log line, on read. And it always fits in
// kMaxFileBytes as the store writes it: a key past kMaxKeyBytes, a string past kMaxStringBytes or
// a write that would take the file past its cap is refused (one log line), and entries of a file
// read that would not fit when written back are dropped (one log line).
class SettingsStore {
public:
    // Receives one line per write ("setting KEY TYPE VALUE") and per flush ("flush"), for the trace.
    using Observer = std::function<void(const std::string& text)>;

    // Far above what the game writes (a few kilobytes), far below what would strain memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxKeyBytes = 256;
    static constexpr std::size_t kMaxStringBytes = 64 << 10;

    explicit SettingsStore(std::string filePath);
    // The same store written through `file` instead of the file on disk (a test's slow disk).
    SettingsStore(std::string filePath, std::unique_ptr<StoreFile> file);
    // Once everything handed to the writer is written.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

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

    // Asks for the values to be kept: they are written at the next startSave() or save().
    void flush();
    // The end of a frame: logs what the writes finished since had to say (a failure is one line;
    // saveError() tells it), then, when a flush was asked since the last save, hands the store's
    // text to the writer and returns without waiting for it.
    void startSave();
    // startSave(), then waits until the file holds everything handed. Returns false when the last
    // write failed (logged, as above): it could not be written, or written but not made durable.
    // The values stay in memory, the file holds either its previous or the new complete contents,
    // and the next flush's save tries again.
    bool save();
    // Why the last write heard of failed; empty when it succeeded (or none was heard of yet).
    const std::string& saveError() const { return saveError_; }

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const std::string& getFilePath() const { return path_; }

private:
    using Value = std::variant<bool, int, float, std::string>;

    void load();
    void setAside(const std::string& reason);
    // Logs what the writer's finished writes had to say, and keeps the last one's error.
    void hearWriter();
    void set(const std::string& key, Value value);
    template <typename T>
    T get(const std::string& key, const T& defaultValue) const;

    std::string path_;
    // Sorted, so the same values always make the same file.
    std::map<std::string, Value> values_;
    std::size_t entryBytes_ = 0;  // what the entries take in the file
    bool due_ = false;
    std::string saveError_;
    Observer observer_;
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace engine
