# Sources of this service group, added to the engine library.
target_sources(engine PRIVATE
    services/ParticleDescription.cpp
    services/ParticleDescriptionCache.cpp
    services/ParticleSystem.cpp
)
