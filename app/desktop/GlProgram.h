#pragma once

#include <epoxy/gl.h>

#include <string>

namespace desktop {

// A linked shader program; 0 when compiling or linking failed (the reason is logged). Needs a current GL
// context; destroy it while that context is still current.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace desktop
