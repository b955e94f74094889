target_sources(services_tests PRIVATE
    services/LabelTest.cpp
    services/ProgressTimerTest.cpp
    services/RenderTextureTest.cpp
)
# The render texture's tests read the saved pictures back.
target_link_libraries(services_tests PRIVATE PNG::PNG)
