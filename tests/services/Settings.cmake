target_sources(services_tests PRIVATE
    services/SettingsStoreTest.cpp
)
# A second, strict XML reader checks what the store writes.
find_package(EXPAT REQUIRED)
target_link_libraries(services_tests PRIVATE EXPAT::EXPAT)
