// The settings store reader: whatever file it finds, what it then writes reads back whole, within
// the store's cap, with nothing to say.
#include "FuzzSupport.h"

#include "engine/services/SettingsStore.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::asFile(data, size, "settings.xml");
    std::error_code ec;
    std::filesystem::remove(path + ".bad", ec);
    fuzz::Lines lines;
    engine::SettingsStore store(path);
    store.setIntegerForKey("SpineResetData", 1000);
    store.flush();
    fuzz::require(store.save(), "the store could not be saved");
    fuzz::require(std::filesystem::file_size(path) <= engine::SettingsStore::kMaxFileBytes,
                  "the store wrote a file past its cap");
    lines.lines.clear();
    const engine::SettingsStore again(path);
    fuzz::require(lines.lines.empty(), "the store did not read back its own file without a word");
    fuzz::require(again.getIntegerForKey("SpineResetData") == 1000, "the store lost a value it wrote");
    return 0;
}
