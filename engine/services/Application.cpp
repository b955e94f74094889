/*
 * Keeps the current application and the requested surface attributes for the whole process. Each
 * constructor remembers the instance it displaces and the destructor puts that one back, so nested
 * applications must be destroyed in reverse order of creation.
 */
#include "engine/services/Application.h"

#include "engine/services/Engine.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() : previous_(g_instance) {
    g_instance = this;
}

Application::~Application() {
    g_instance = previous_;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return g_attrs;
}

std::string Application::getCurrentLanguageCode() const {
    Engine* e = Engine::current();
    return e ? e->device().getLanguageCode() : "en";
}

}  // namespace engine
