/*
 * Builds a program in two stages, compiling both shaders and then linking them, and logs the
 * driver's message under the given name when a stage fails. A failed link puts id_ back to 0,
 * which the destructor takes as nothing to delete.
 */
#include "desktop/GlProgram.h"

#include <string>

#include "engine/Log.h"

namespace pw {
namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#endif

GLuint Compile(GLenum stage, const char* name, const char* body) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants #version before anything else, so the header goes first and a body must not bring
    // its own.
    const char* parts[] = {kHeader, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("[render] shader '") + name + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody) {
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexBody);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    // Both stages are compiled before this test, so errors in both get logged; if only one
    // succeeded, it is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(std::string("[render] shader '") + name + "' does not link: " + log);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace pw
