#pragma once

#include <string>

namespace engine {

// The bits of the drawing surface the game asks for before the surface is made.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    bool operator==(const GLContextAttrs&) const = default;
};

// The game's application object. The platform makes exactly one and calls, in this order,
// initGLContextAttrs (before the surface exists), applicationDidFinishLaunching (once the window
// exists, before the first frame), and then the background and foreground handlers as the
// app leaves and regains the foreground.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The newest application alive, or nullptr.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The device's two-letter language code ("en"), as the platform reports it.
    std::string getCurrentLanguageCode() const;

private:
    Application* previous_ = nullptr;
};

}  // namespace engine
