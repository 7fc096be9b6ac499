#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged with the program's name.

#include <epoxy/gl.h>

#include <string>

namespace app {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (logged) when either stage fails to compile or the program fails to link.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return _program; }
    // -1 for a name the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

} // namespace app
