target_sources(services_tests PRIVATE
    services/SettingsStoreTest.cpp
)
