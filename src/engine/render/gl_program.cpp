/*
 * Compiles a vertex and a fragment shader, links them and keeps the program name if both steps
 * succeed. build puts the version text and the caller's defines before each source, collects logs
 * in error_, and finally attaches the Frame block to its binding point. A failed build leaves the
 * object without a program, even if it held one before.
 */
#include "engine/render/gl_program.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// GLSL wants the version directive ahead of other code, so this goes before the defines. GLES
// fragment shaders have no default float precision, hence the precision lines.
std::string prelude(bool gles) {
    if (gles)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\n"
               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so an empty log still reads as a terminated string.
        std::vector<char> log(std::size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        // Appends, so when both stages fail one message carries both logs.
        error += std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() { destroy(); }

void GlProgram::destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

bool GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string_view defines, bool gles) {
    destroy();
    error_.clear();
    const std::string head = prelude(gles) + std::string(defines);
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), error_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error_);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        error_ = std::string(name) + ": " + error_;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are attached, so GL merely marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(std::size_t(len > 1 ? len : 1));
        glGetProgramInfoLog(p, GLsizei(log.size()), nullptr, log.data());
        error_ = std::string(name) + ": link: " + log.data();
        glDeleteProgram(p);
        return false;
    }
    // Set before bindFrameBlock, which works on program_.
    program_ = p;
    bindFrameBlock();
    return true;
}

// Yields -1 without a program or for a name the linker dropped; GL ignores uniform writes to -1.
int GlProgram::uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

void GlProgram::bindFrameBlock() const {
    const GLuint idx = glGetUniformBlockIndex(program_, "Frame");
    if (idx != GL_INVALID_INDEX) glUniformBlockBinding(program_, idx, 0);
}

void GlProgram::use() const { glUseProgram(program_); }

}  // namespace engine
