#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A minimal GL program of the benchmarks' own, the floor beside the
// device's frames: quads drawn by one trivial shader program from a vertex
// buffer mapped and filled every frame and a static buffer of 32-bit
// indices, with one 16 x 16 texture. The caller sets the render states and
// the target.
namespace MinimalGl
{

// The fragment shader of textured quads in their vertices' colour: the
// texture "uTexture" times the vertex colour "vColour" at "vUv".
inline constexpr const char* kModulatedTexture = R"(#version 330 core
uniform sampler2D uTexture;
in vec4 vColour;
in vec2 vUv;
out vec4 oColour;
void main()
{
    oColour = texture(uTexture, vUv) * vColour;
})";

// The two triangles of each quad k: 4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3.
std::vector<uint32_t> QuadIndices(uint32_t quads);

// One vertex attribute at its location, as glVertexAttribPointer takes it.
struct Attribute
{
    GLuint location;
    GLint size;
    GLenum type;
    GLboolean normalised;
    size_t offset;
};

class Quads
{
public:
    // Compiles and uses the program (its sampler "uTexture" on unit 0),
    // makes and binds the buffers and the texture (texels 0xAARRGGBB, rows
    // from the top).
    Quads(const char* vertexShader, const char* fragmentShader,
          std::initializer_list<Attribute> attributes, GLsizei stride, GLsizeiptr vertexBytes,
          const std::vector<uint32_t>& indices, const std::vector<uint32_t>& texels, GLint filter);
    // Unbinds and deletes everything.
    ~Quads();
    Quads(const Quads&) = delete;
    Quads& operator=(const Quads&) = delete;

    GLuint GetProgram() const { return program_; }
    // One frame's vertices into the mapped buffer, every index drawn, and
    // the wait until the GPU has finished.
    void Draw(const void* vertices) const;

private:
    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint buffers_[2] = {};
    GLuint texture_ = 0;
    GLsizeiptr vertexBytes_;
    GLsizei indexCount_;
};

} // namespace MinimalGl
