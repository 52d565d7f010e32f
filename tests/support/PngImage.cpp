/*
 * Decodes a PNG with stb_image into a vector of RGB bytes that the caller owns, and frees the
 * library's buffer before returning.
 */
#include "support/PngImage.h"

#include <stb_image.h>

namespace engine_test {

PngImage ReadPng(const std::string& path) {
    PngImage image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data == nullptr) return PngImage{};
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(data);
    return image;
}

}  // namespace engine_test
