# Sources of this service group, added to the engine library.
target_sources(engine PRIVATE
    services/SettingsStore.cpp
    services/StoreWriter.cpp
    services/SyncedStoreFile.cpp
)
# The store's writer thread.
find_package(Threads REQUIRED)
target_link_libraries(engine PRIVATE Threads::Threads)
