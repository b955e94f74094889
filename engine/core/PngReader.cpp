/*
 * Decodes in libpng's two simplified steps: the header gives the size, then the pixels fill a
 * buffer sized from it.
 */
#include "engine/core/PngReader.h"

#include <png.h>

namespace engine {

bool readPngFile(const std::string& path, PngPixels& out, std::string& error, std::string& warning) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    warning.clear();
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE works from it: 2 by 3 pixels at 4
    // bytes make 24.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out = {};
        return false;
    }
    if (image.warning_or_error & PNG_IMAGE_WARNING) warning = image.message;
    return true;
}

}  // namespace engine
