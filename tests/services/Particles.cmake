target_sources(services_tests PRIVATE
    services/ParticleSystemTest.cpp
)
