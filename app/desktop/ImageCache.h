#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace desktop {

// Sprite pictures as GL textures, loaded with stb_image from the resources folder the first time they are
// drawn and kept for the run. A picture that cannot be read is logged once and answers 0 (drawn flat).
// Needs a current GL context; destroy it while that context is still current.
class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // `path` relative to the resources folder ("sprites/rounded.png").
    GLuint Texture(const std::string& path);

private:
    std::map<std::string, GLuint> textures_;
};

// Uploads RGBA pixels, rows bottom first, as a linearly filtered, edge-clamped texture.
GLuint UploadRgba(const unsigned char* pixels, int width, int height);

}  // namespace desktop
