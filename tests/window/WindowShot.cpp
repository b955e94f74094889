// Takes a picture of an X window as the X server shows it, writes it as a PNG, and counts the
// pixels of each rectangle asked for by kind: black, the caption strip's background, any other.
// Usage: window_shot WINDOW OUT.png [X Y W H]...   (prints "black strip other" a rectangle)
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The strip's background, as the runner draws it.
constexpr int kStrip[3] = {28, 28, 36};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr, "usage: window_shot WINDOW OUT.png [X Y W H]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_shot: no display\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 2;
    const int width = attributes.width, height = attributes.height;
    // Read from the screen, as shown: the part of the window a frame pushes past the screen's
    // edge counts as black.
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen{};
    XGetWindowAttributes(display, root, &screen);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
    const int x0 = std::max(0, left), y0 = std::max(0, top);
    const int x1 = std::min(screen.width, left + width), y1 = std::min(screen.height, top + height);
    XImage* image =
        x1 > x0 && y1 > y0 ? XGetImage(display, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap) : nullptr;
    if (!image) {
        std::fprintf(stderr, "window_shot: cannot read the window\n");
        return 2;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    const auto rgb = [&](int x, int y, int c) {
        const int sx = x + left - x0, sy = y + top - y0;
        if (sx < 0 || sy < 0 || sx >= x1 - x0 || sy >= y1 - y0) return 0;
        const unsigned long p = XGetPixel(image, sx, sy);
        const unsigned long mask = c == 0 ? image->red_mask : c == 1 ? image->green_mask : image->blue_mask;
        return static_cast<int>((p & mask) >> __builtin_ctzl(mask));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGB(surface->format, static_cast<Uint8>(rgb(x, y, 0)), static_cast<Uint8>(rgb(x, y, 1)),
                           static_cast<Uint8>(rgb(x, y, 2)));
    const int written = IMG_SavePNG(surface, argv[2]);
    for (int i = 3; i + 3 < argc; i += 4) {
        const int rx = std::atoi(argv[i]), ry = std::atoi(argv[i + 1]), rw = std::atoi(argv[i + 2]),
                  rh = std::atoi(argv[i + 3]);
        long black = 0, strip = 0, other = 0;
        for (int y = ry; y < ry + rh; ++y)
            for (int x = rx; x < rx + rw; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const int r = rgb(x, y, 0), g = rgb(x, y, 1), b = rgb(x, y, 2);
                if (r == 0 && g == 0 && b == 0)
                    ++black;
                else if (r == kStrip[0] && g == kStrip[1] && b == kStrip[2])
                    ++strip;
                else
                    ++other;
            }
        std::printf("%ld %ld %ld\n", black, strip, other);
    }
    SDL_FreeSurface(surface);
    XDestroyImage(image);
    XCloseDisplay(display);
    return written == 0 ? 0 : 2;
}
