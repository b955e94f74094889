target_sources(services_tests PRIVATE
    services/SettingsStoreTest.cpp
)
# A second, strict XML reader checks what the store writes.
find_package(EXPAT REQUIRED)
target_link_libraries(services_tests PRIVATE EXPAT::EXPAT)

# The store's writer thread, in a binary of its own so that the ThreadSanitizer preset builds and
# runs it beside the Java host test.
add_executable(store_writer_tests services/StoreWriterTest.cpp)
target_link_libraries(store_writer_tests PRIVATE vantaloo_test_support Vantaloo::engine GTest::gtest GTest::gtest_main
                                                 vantaloo_warnings)
gtest_discover_tests(store_writer_tests PROPERTIES TIMEOUT 60 DISCOVERY_TIMEOUT 60)
