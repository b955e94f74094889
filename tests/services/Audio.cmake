target_sources(services_tests PRIVATE
    services/AudioTest.cpp
    services/WavLengthTest.cpp
)
