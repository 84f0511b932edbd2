/*
 * Turns picture files into GL textures on first request and answers later requests from a map
 * keyed by the path as given. Decoding yields four channels per pixel, the upload makes the
 * texture, and the destructor deletes what the map holds.
 */
#include "app/desktop/ImageCache.h"

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace desktop {

GLuint UploadRgba(const unsigned char* pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

ImageCache::~ImageCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) glDeleteTextures(1, &texture);
    }
}

GLuint ImageCache::Texture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    const std::string file = engine::Resources::Root() + "/" + path;
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // GL's rows run bottom first
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    GLuint texture = 0;
    if (pixels) {
        texture = UploadRgba(pixels, width, height);
        stbi_image_free(pixels);
    } else {
        engine::Log::Warning("Renderer: picture \"" + file + "\" cannot be read (" + stbi_failure_reason() +
                             "); its sprites are drawn flat");
    }
    // A failed load is stored too, as 0, so that path is neither read nor warned about again.
    textures_[path] = texture;
    return texture;
}

}  // namespace desktop
