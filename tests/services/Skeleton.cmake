target_sources(services_tests PRIVATE
    services/SkeletonRegionsTest.cpp
    services/SkeletonTest.cpp
)
