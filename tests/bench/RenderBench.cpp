// The cost of drawing a busy frame through SdlRenderer against the same quads handed straight
// to SDL, the limit our overhead is measured against (docs/performance.md): one picture over
// the whole window and 60 turned, translucent sprites of 300 x 300, on the software renderer of
// an offscreen canvas of 768 x 1024. The same on a window's renderer when there is a display
// (under Xvfb: xvfb-run -a render_bench); without DISPLAY those are left out. And the round
// fade's frame, a mask picture scaled far past the window.
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlPictureCache.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/PngWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSprites = 60;
constexpr int kSide = 300;

void writePicture(const fs::path& file, int w, int h, std::uint32_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = static_cast<std::uint8_t>((x ^ y ^ seed) & 0xff);
            p[3] = 255;
        }
    }
    std::string error;
    if (!writePngFile(file.string(), w, h, 4, rgba.data(), error)) std::abort();
}

// A running scene over the directory's pictures, "Background.png" covering the window.
Scene* sceneOverBackground(Director& director, const fs::path& dir) {
    director.getAssetPaths().setSearchPaths({dir.string()});
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Sprite* background = Sprite::create("Background.png");
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(background);
    return scene;
}

// The pictures and the frame's draw list, made once.
class Frame {
public:
    Frame() : dir_(fs::temp_directory_path() / ("vantaloo-render-bench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        writePicture(dir_ / "Background.png", kWidth, kHeight, 0);
        writePicture(dir_ / "Card.png", kSide, kSide, 0x5a);
        Scene* scene = sceneOverBackground(director_, dir_);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* card = Sprite::create("Card.png");
            card->setPosition(static_cast<float>(60 + (i * 97) % 650), static_cast<float>(60 + (i * 151) % 900));
            card->setRotation(static_cast<float>((i * 37) % 360) + 5);
            card->setOpacity(static_cast<std::uint8_t>(120 + (i * 13) % 100));
            scene->addChild(card);
        }
        list_ = director_.drawNow();
    }
    ~Frame() { fs::remove_all(dir_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    const DrawList& list() const { return list_; }
    const AssetPaths& paths() { return director_.getAssetPaths(); }
    Size design() const { return {kWidth, kHeight}; }

private:
    fs::path dir_;
    Director director_;
    DrawList list_;
};

Frame& frame() {
    static Frame f;
    return f;
}

// The round fade's frame: the background, and over it the transition's 1280 x 1280 mask (black,
// a round hole of radius 40 at its centre) at a scale between 1 (closed) and 17 (open, some
// 21 800 pixels a side, nearly all of it past the window).
class MaskFrame {
public:
    static constexpr int kMaskSide = 1280;
    static constexpr double kHole = 40;

    MaskFrame() : dir_(fs::temp_directory_path() / ("vantaloo-mask-bench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        writePicture(dir_ / "Background.png", kWidth, kHeight, 0);
        std::vector<std::uint8_t> mask(static_cast<size_t>(kMaskSide) * kMaskSide * 4, 0);
        for (int y = 0; y < kMaskSide; ++y) {
            for (int x = 0; x < kMaskSide; ++x) {
                const double dx = x + 0.5 - kMaskSide / 2.0, dy = y + 0.5 - kMaskSide / 2.0;
                mask[(static_cast<size_t>(y) * kMaskSide + static_cast<size_t>(x)) * 4 + 3] =
                    dx * dx + dy * dy < kHole * kHole ? 0 : 255;
            }
        }
        std::string error;
        if (!writePngFile((dir_ / "Mask.png").string(), kMaskSide, kMaskSide, 4, mask.data(), error)) std::abort();
        Scene* scene = sceneOverBackground(director_, dir_);
        mask_ = Sprite::create("Mask.png");
        mask_->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(mask_);
    }
    ~MaskFrame() { fs::remove_all(dir_); }
    MaskFrame(const MaskFrame&) = delete;
    MaskFrame& operator=(const MaskFrame&) = delete;

    DrawList at(float scale) {
        mask_->setScale(scale);
        return director_.drawNow();
    }
    const AssetPaths& paths() { return director_.getAssetPaths(); }

private:
    fs::path dir_;
    Director director_;
    Sprite* mask_ = nullptr;
};

MaskFrame& maskFrame() {
    static MaskFrame f;
    return f;
}

// The frame as SDL calls with everything worked out beforehand: the background copied, the
// 60 quads' vertices in one SDL_RenderGeometry call.
class RawFrame {
public:
    RawFrame(SDL_Renderer* renderer, const AssetPaths& paths, const DrawList& list, int width, int height)
        : renderer_(renderer), pictures_(renderer, paths) {
        background_ = pictures_.get("Background.png").texture;
        card_ = pictures_.get("Card.png").texture;
        const float sx = static_cast<float>(width) / kWidth, sy = static_cast<float>(height) / kHeight;
        const AffineTransform toScreen{sx, 0, 0, -sy, 0, static_cast<float>(height)};
        for (const DrawCommand& c : list.commands()) {
            if (c.picture != "Card.png") continue;
            const AffineTransform m = toScreen * c.world;
            const SDL_Color color{255, 255, 255, c.opacity};
            const int base = static_cast<int>(vertices_.size());
            const Vec2 corners[4] = {{0, 0}, {c.size.width, 0}, {c.size.width, c.size.height}, {0, c.size.height}};
            const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = m.apply(corners[k]);
                vertices_.push_back({{p.x, p.y}, color, uv[k]});
            }
            for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
        SDL_SetTextureBlendMode(card_, SDL_BLENDMODE_BLEND);
    }

    // Out of line, so that a profile tells a frame from the set-up.
    [[gnu::noinline]] void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
        SDL_RenderGeometry(renderer_, card_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }

private:
    SDL_Renderer* renderer_;
    sdl::SdlPictureCache pictures_;
    SDL_Texture* background_ = nullptr;
    SDL_Texture* card_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

void BM_SdlRendererOffscreen(benchmark::State& state) {
    sdl::OffscreenCanvas canvas(kWidth, kHeight);
    sdl::SdlRenderer renderer(canvas.renderer(), frame().paths());
    renderer.setCopiesAxisAligned(state.range(0) != 0);
    // A first frame loads the pictures; the timed ones are the steady state.
    renderer.render(frame().list(), frame().design());
    for (auto _ : state) {
        renderer.render(frame().list(), frame().design());
        SDL_RenderFlush(canvas.renderer());
    }
}
BENCHMARK(BM_SdlRendererOffscreen)->ArgName("copies")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The mask's scale in tenths: 170 open, 10 closed. The peak resident size is the process's; run
// one argument at a time to read it.
void BM_RoundMaskOffscreen(benchmark::State& state) {
    sdl::OffscreenCanvas canvas(kWidth, kHeight);
    sdl::SdlRenderer renderer(canvas.renderer(), maskFrame().paths());
    const DrawList list = maskFrame().at(static_cast<float>(state.range(0)) / 10);
    renderer.render(list, {kWidth, kHeight});
    for (auto _ : state) {
        renderer.render(list, {kWidth, kHeight});
        SDL_RenderFlush(canvas.renderer());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_RoundMaskOffscreen)->ArgName("scale_x10")->Arg(170)->Arg(85)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_SdlDirectOffscreen(benchmark::State& state) {
    sdl::OffscreenCanvas canvas(kWidth, kHeight);
    RawFrame raw(canvas.renderer(), frame().paths(), frame().list(), kWidth, kHeight);
    raw.draw();
    for (auto _ : state) {
        raw.draw();
        SDL_RenderFlush(canvas.renderer());
    }
}
BENCHMARK(BM_SdlDirectOffscreen)->Unit(benchmark::kMillisecond);

// A window of the design size with the platform's first renderer; presented every frame.
struct Window {
    Window() {
        window = SDL_CreateWindow("render_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void labelWithRenderer(benchmark::State& state, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
}

void BM_SdlRendererWindow(benchmark::State& state) {
    Window w;
    if (!w.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    labelWithRenderer(state, w.renderer);
    sdl::SdlRenderer renderer(w.renderer, frame().paths());
    renderer.render(frame().list(), frame().design());
    for (auto _ : state) {
        renderer.render(frame().list(), frame().design());
        SDL_RenderPresent(w.renderer);
    }
}

void BM_SdlDirectWindow(benchmark::State& state) {
    Window w;
    if (!w.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    labelWithRenderer(state, w.renderer);
    RawFrame raw(w.renderer, frame().paths(), frame().list(), kWidth, kHeight);
    raw.draw();
    for (auto _ : state) {
        raw.draw();
        SDL_RenderPresent(w.renderer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The window's variants only where there is a display to open it on.
    const char* display = std::getenv("DISPLAY");
    const bool windowed = display && *display && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (windowed) {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        benchmark::RegisterBenchmark("BM_SdlRendererWindow", BM_SdlRendererWindow)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SdlDirectWindow", BM_SdlDirectWindow)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (windowed) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
