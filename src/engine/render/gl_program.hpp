#pragma once
// A linked GLSL program. Sources are written once for both GL 3.3 core and
// GLES 3.0: the version line and default precisions are put in front at
// build time, from the kind of the live context.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // defines: lines like "#define LIT 1\n". False, with the compiler's log in error(), on failure.
    bool build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines,
               bool gles);
    void destroy();
    bool valid() const { return program_ != 0; }
    std::uint32_t id() const { return program_; }
    const std::string& error() const { return error_; }

    int uniform(const char* name) const;
    // Binds the uniform block "Frame" to binding point 0 when the program has it.
    void bindFrameBlock() const;
    void use() const;

private:
    std::uint32_t program_ = 0;
    std::string error_;
};

}  // namespace engine
