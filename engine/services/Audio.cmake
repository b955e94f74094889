# Sources of this service group, added to the engine library.
target_sources(engine PRIVATE
    backends/RecordingAudioBackend.cpp
    services/AudioEngine.cpp
    services/WavLength.cpp
)
