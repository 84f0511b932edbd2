/*
 * Compiles a vertex and a fragment shader and links them into one program, logging OpenGL's own
 * message on failure. On any failure id_ stays or returns to 0, so a caller tests Id() before
 * using the program.
 */
#include "app/desktop/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace desktop {

namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and may be 0; at least one zeroed byte keeps
    // the text a valid string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    engine::Log::Error("Renderer: the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                       " shader does not compile: " + text.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both shaders are compiled before this test, so one run logs the errors of both.
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(id_, sizeof text, nullptr, text);
            engine::Log::Error("Renderer: the " + name + " shaders do not link: " + text);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader still attached to a program is only marked, and goes when the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace desktop
