/*
 * Draws indexed, textured quads with plain GL calls. The constructor builds the program, buffers
 * and texture and leaves them bound; Draw binds nothing itself and relies on that state, so other
 * code must not change those bindings in between. The same GL context has to be current from
 * construction to destruction.
 */
#include "bench/gfx/minimal_gl_quads.h"

#include <cstring>

namespace MinimalGl
{

namespace
{

GLuint Shader(GLenum type, const char* source)
{
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

} // namespace

std::vector<uint32_t> QuadIndices(uint32_t quads)
{
    std::vector<uint32_t> indices(size_t{quads} * 6);
    for (uint32_t q = 0; q < quads; ++q)
    {
        const uint32_t k = q * 4;
        // Quad 1 gives 4, 5, 6, 6, 5, 7: the triangles share the edge between corners 1 and 2 and
        // wind the same way.
        const uint32_t pattern[6] = {k, k + 1, k + 2, k + 2, k + 1, k + 3};
        std::memcpy(&indices[size_t{q} * 6], pattern, sizeof(pattern));
    }
    return indices;
}

Quads::Quads(const char* vertexShader, const char* fragmentShader,
             std::initializer_list<Attribute> attributes, GLsizei stride, GLsizeiptr vertexBytes,
             const std::vector<uint32_t>& indices, const std::vector<uint32_t>& texels,
             GLint filter)
    : vertexBytes_(vertexBytes), indexCount_(static_cast<GLsizei>(indices.size()))
{
    const GLuint vs = Shader(GL_VERTEX_SHADER, vertexShader);
    const GLuint fs = Shader(GL_FRAGMENT_SHADER, fragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting only marks the shaders; they stay alive while attached to the program.
    glDeleteShader(vs);
    glDeleteShader(fs);

    glGenVertexArrays(1, &vao_);
    // Bound before the index buffer and attributes, because the vertex array records both.
    glBindVertexArray(vao_);
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    for (const Attribute& a : attributes)
    {
        glVertexAttribPointer(a.location, a.size, a.type, a.normalised, stride,
                              reinterpret_cast<const void*>(a.offset));
        glEnableVertexAttribArray(a.location);
    }

    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // On a little-endian machine 0x80FFFFFF lies in memory as FF FF FF 80, which is BGRA order.
    // The vector must hold at least 256 texels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    // The default minifying filter needs mipmaps, and only level 0 exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
}

Quads::~Quads()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // A program still in use would outlive its deletion until replaced.
    glUseProgram(0);
    glDeleteProgram(program_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(2, buffers_);
    glDeleteVertexArrays(1, &vao_);
}

void Quads::Draw(const void* vertices) const
{
    // Invalidating discards the old contents, so the copy must fill the whole buffer; the caller's
    // array needs at least vertexBytes_ bytes.
    void* data = glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes_,
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    std::memcpy(data, vertices, static_cast<size_t>(vertexBytes_));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glFinish();
}

} // namespace MinimalGl
