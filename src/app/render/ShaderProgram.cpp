/*
 * Compiles a vertex and a fragment stage, links them and keeps the resulting program until it is
 * replaced or the object is destroyed. All of it, the destructor included, needs the GL context to
 * be current.
 */
#include "app/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace app {

namespace {

// Returns 0 on failure; otherwise the caller must delete the shader.
GLuint CompileStage(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. At least one byte is kept, so an empty log
    // still prints as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    engine::Log::Error("shader '", name, "': the ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                       " stage does not compile: ", text.data());
    glDeleteShader(shader);
    return 0;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so one call logs the errors of both.
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        engine::Log::Error("shader '", name, "' does not link: ", text.data());
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only once the new one has linked, so a failed Build leaves it
    // usable. Uniform locations from the old one must be looked up again.
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

} // namespace app
