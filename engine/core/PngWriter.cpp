/*
 * Checks the arguments, encodes into a dot-prefixed sibling through libpng's simplified API and
 * then moves the finished file into place. A stage that fails sets the error text and returns
 * before the next one starts.
 */
#include "engine/core/PngWriter.h"

#include <png.h>

#include <filesystem>
#include <system_error>

namespace engine {

bool writePngFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
                  std::string& error, PngCompression compression) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) || !pixels) {
        error = "no picture to write";
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.filename().empty()) {
        error = "no file name";
        return false;
    }
    // For out/a.png this is out/.a.png.part; staying in the same directory lets the rename replace
    // the target without copying across filesystems.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".part");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (compression == PngCompression::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // libpng removes its own file when writing fails.
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, pixels, 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    std::error_code failure;
    fs::rename(temporary, target, failure);
    if (failure) {
        error = failure.message();
        // The message is taken first, since remove overwrites the same error code.
        fs::remove(temporary, failure);
        return false;
    }
    return true;
}

}  // namespace engine
