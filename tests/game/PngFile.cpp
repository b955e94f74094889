/*
 * Decodes a PNG with libpng's simplified API, header first and pixels second, and returns a
 * default 0 x 0 Png when either step fails.
 */
#include "PngFile.h"

namespace scenario {

Png readPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Png out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
    out.width = image.width;
    out.height = image.height;
    return out;
}

}  // namespace scenario
