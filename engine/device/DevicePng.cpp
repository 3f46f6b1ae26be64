// Device services: PNG encoding.
//
// This file holds the project's one implementation of stb_image_write (STB_IMAGE_WRITE_IMPLEMENTATION);
// other code includes <stb_image_write.h> without defining it, or better, calls Device::encodePng.
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
// The one PNG decoder too, static so its symbols stay in this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#pragma GCC diagnostic pop

namespace eng {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> Device::encodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                            bool flipVertically) {
    std::vector<std::uint8_t> png;
    if (width <= 0 || height <= 0) {
        Log::error("encodePng: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return png;
    }
    const unsigned long long rowBytes = 4ull * static_cast<unsigned long long>(width);
    const unsigned long long total = rowBytes * static_cast<unsigned long long>(height);
    if (rowBytes > static_cast<unsigned long long>(std::numeric_limits<int>::max()) || total != rgba.size()) {
        Log::error("encodePng: " + std::to_string(rgba.size()) + " bytes do not match " + std::to_string(width) +
                   "x" + std::to_string(height) + " RGBA8 pixels");
        return png;
    }
    const std::uint8_t* pixels = rgba.data();
    std::vector<std::uint8_t> flipped;
    if (flipVertically) {
        // Flipped into a copy: stb's own flip switch is a process-wide setting.
        flipped.resize(rgba.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(flipped.data() + static_cast<size_t>(y) * rowBytes,
                        rgba.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
        pixels = flipped.data();
    }
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, pixels, static_cast<int>(rowBytes))) {
        Log::error("encodePng: encoding failed");
        png.clear();
    }
    return png;
}

bool Device::writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba,
                      bool flipVertically) {
    std::vector<std::uint8_t> png = encodePng(width, height, rgba, flipVertically);
    if (png.empty()) return false;
    std::string error;
    if (!writeFileAtomic(path, png, {}, &error)) {
        Log::error("writePng " + path + ": " + error);
        return false;
    }
    return true;
}

bool Device::readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error) {
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be read";
        width = height = 0;
        rgba.clear();
        return false;
    }
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng
