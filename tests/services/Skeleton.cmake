target_sources(services_tests PRIVATE
    services/SkeletonTest.cpp
)
