#pragma once
// A compiled and linked GLSL program. Sources are written for GLSL 3.30 core and OpenGL ES
// 3.00 alike; only the version header differs, which this class prepends.
#include "desktop/Gl.h"

namespace pw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Logs the compiler's message and returns false on failure.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }
    GLuint id() const { return id_; }
    // Forgets the program without deleting it, for when its context is already gone.
    void Abandon() { id_ = 0; }

private:
    GLuint id_ = 0;
};

}  // namespace pw
