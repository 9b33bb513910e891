// The GL backend: the only file that calls OpenGL.
#include "engine/render/GLBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureRegistry.h"

namespace sw {

namespace {

// Light and fog are worked out per vertex: the stage's surfaces are flat and well divided, and a
// software rasteriser pays for every instruction of the fragment shader on every pixel.
// Every mesh draw is instanced: each copy brings its matrices and surface as attributes, so one
// call draws all the copies of a mesh (the pins, plates and pieces of a bridge).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iSpecular;  // colour, shininess
layout(location = 12) in vec4 iUVScaleOffset;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start distance, 1 / (end - start), 1 when on
#ifdef LIT
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
out vec2 vUV;
out vec3 vLight;  // the surface's colour as lit
out vec3 vHighlight;
out vec2 vFogAlpha;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec2 uv = aUV * iUVScaleOffset.xy + iUVScaleOffset.zw;
    vUV = vec2(uv.x, 1.0 - uv.y);  // textures are stored top row first
    vec3 toEye = uEye - world.xyz;
#ifdef LIT
    vec3 n = normalize(iNormalMatrix * aNormal);
    float diffuse = max(dot(n, uTowardLight), 0.0);
    vec3 h = normalize(uTowardLight + normalize(toEye));
    float highlight = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), iSpecular.w) : 0.0;
    vLight = iColor.rgb * (uAmbient + uLightColor * diffuse);
    vHighlight = iSpecular.rgb * uLightColor * highlight;
#else
    vLight = iColor.rgb;
    vHighlight = vec3(0.0);
#endif
    vFogAlpha = vec2(clamp((length(toEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z, iColor.a);
    gl_Position = uViewProjection * world;
}
)";

// The highlight is added after the texture multiply, so a dark texture does not dim it. Fog then
// mixes over the lit colour but leaves alpha alone, so a see-through surface stays as see-through
// at any distance.
const char* kMeshFragment = R"(
in vec2 vUV;
in vec3 vLight;
in vec3 vHighlight;
in vec2 vFogAlpha;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    fragColor = vec4(mix(t.rgb * vLight + vHighlight, uFogColor, vFogAlpha.x), t.a * vFogAlpha.y);
}
)";

// One copy of a mesh as the vertex shader reads it: model matrix, normal matrix (three columns,
// each padded to four floats), colour, highlight colour and shininess, texture scale and offset.
constexpr int kInstanceFloats = 16 + 12 + 4 + 4 + 4;
// Locations 0 to 2 hold the mesh's own vertex data. The ten after them, 3 to 12, are per copy:
// four for the model matrix, three for the normal matrix and one for each of the three vec4s.
constexpr GLuint kInstanceFirstAttribute = 3;

// Positions come with no model matrix: they are world units for ribbons and sprites and pixels for
// the overlay, whichever uViewProjection is set for. Fog is measured from the eye: with a start of
// 20 and an end of 100, a vertex 60 away gets (60 - 20) / 80 = 0.5.
const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    vUV = aUV;
    vColor = aColor;
    vFog = clamp((length(uEye - aPosition) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFlatFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUV);
    fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";

// The sky: a grid over the whole view, its colours worked out at the grid's points from each
// one's view direction (the gradient and the sun's glow vary slowly; stars are drawn apart).
constexpr int kSkyColumns = 24, kSkyRows = 16;

// No vertex buffer feeds this: every corner is worked out from gl_VertexID. Vertex 151 on the 24
// wide grid is cell 25, corner 1, so cx = 1, cy = 1, dx = 1, dy = 0, the lower right corner of the
// second cell in the second row. The view direction comes from unprojecting the far plane at that
// corner and subtracting the eye.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uGlow;
uniform float uGlowTightness;
uniform vec3 uTowardSun;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform ivec2 uGrid;
out vec3 vColor;
void main() {
    // Two triangles per cell, six vertices per cell, cells row by row.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = cell % uGrid.x, cy = cell / uGrid.x;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 ndc = vec2(float(cx + dx) / float(uGrid.x), float(cy + dy) / float(uGrid.y)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y / 0.55, 0.0, 1.0), 0.8))
                      : mix(uHorizon, uBottom, clamp(-y * 5.0, 0.0, 1.0));
    float sun = max(dot(dir, uTowardSun), 0.0);
    c += uGlow * (pow(sun, uGlowTightness) * 0.6 + pow(sun, uGlowTightness * 6.0) * 0.5);
    // Far enough, the sky takes the fog's colour near the horizon.
    float fog = uFog.z * (1.0 - smoothstep(0.0, 0.25, abs(y))) * 0.85;
    vColor = mix(c, uFogColor, fog);
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: only what nothing covers is shaded
}
)";

const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1, towardLight = -1, lightColor = -1, ambient = -1, eye = -1;
    GLint fogColor = -1, fog = -1;
};

struct FlatProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1, eye = -1, fogColor = -1, fog = -1;
};

struct SkyProgram {
    GLuint id = 0;
    GLint inverseViewProjection = -1, eye = -1, top = -1, horizon = -1, bottom = -1, glow = -1,
          glowTightness = -1, towardSun = -1, fogColor = -1, fog = -1, grid = -1;
};

// The GL copy of one mesh. The weak owner does not keep the mesh alive, version records which
// state of it was uploaded, and lastUsed is the frame number SweepMeshes() measures disuse from.
struct MeshGpu {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int lastUsed = 0;
};

struct StreamBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
};

// Returns 0 and fills error on failure, with the failed shader already deleted, so a caller frees
// only what it got back earlier.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string("shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two shader bodies. GLSL wants the #version line first, so it is put in
// front here, then the defines, which reach both stages. Each failure path deletes what was made
// so far and returns 0.
GLuint Link(const char* vertex, const char* fragment, const char* defines, std::string& error) {
    std::string head = std::string("#version 330 core\n") + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string("shader did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetColor3(GLint loc, Color c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

// Vertex layout of RenderVertex: position, uv, colour.
void SetupStreamLayout() {
    // The vertex array and the vertex buffer must both be bound before this: each pointer call
    // records the buffer bound at that moment in the vertex array.
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));
}

// Draws a frame into an off-screen target and copies it to the window afterwards. The order is
// BeginFrame, DrawScene, DrawOverlay, EndFrame, then Present or ReadPixels, which both work from
// the single-sample frame that EndFrame completes. Textures arrive by id through UploadTexture,
// while meshes are uploaded when first drawn. Init(), the drawing calls and the destructor need
// the GL context to be current, and blending must be switched only through SetBlend() because its
// state is cached.
class GLBackend : public RenderBackend {
  public:
    explicit GLBackend(std::function<void()> swap) : swap_(std::move(swap)) {}
    ~GLBackend() override { Release(); }

    bool Init(std::string& error);

    const char* Name() const override { return "opengl"; }
    void BeginFrame(int width, int height, Color clear) override;
    void DrawScene(const RenderQueue& queue) override;
    void DrawOverlay(const OverlayBatch& batch, int width, int height) override;
    void EndFrame() override;
    void Present() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void UploadTexture(TextureId id, const TextureRecord& texture) override;
    void DeleteTexture(TextureId id) override;

  private:
    bool MakeMeshProgram(MeshProgram& p, bool lit, std::string& error);
    bool MakeSkyProgram(std::string& error);
    void DrawSky(const RenderQueue& queue);
    bool EnsureTargets(int width, int height);
    void DeleteTargets();
    MeshGpu* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    void UploadMesh(MeshGpu& gpu, const Mesh& mesh);
    void UploadInstances(const RenderQueue& queue);
    void PointAtInstances(uint32_t firstFloat);
    void SweepMeshes();
    void BindTexture(TextureId id);
    void SetBlend(bool on);
    void Release();

    std::function<void()> swap_;
    MeshProgram lit_, unlit_;
    FlatProgram flat_;
    SkyProgram sky_;
    GLuint skyVao_ = 0;
    StreamBuffers stream_, overlay_;
    GLuint instances_ = 0;              // this frame's copies of meshes (kInstanceFloats each)
    std::vector<float> instanceData_;   // their values, in drawing order
    std::vector<uint32_t> instanceOf_;  // each item's first float there
    // Bound when a draw has no texture: multiplying by white leaves the colour as it is.
    GLuint white_ = 0;
    std::unordered_map<TextureId, GLuint> textures_;
    // Keyed by address, which a later mesh may reuse, so look entries up through MeshFor(), which
    // checks the owner.
    std::unordered_map<const Mesh*, MeshGpu> meshes_;

    int samples_ = 0;
    int width_ = 0, height_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    // The single-sample frame that is shown and read back. frameFbo_ being 0 tells the drawing
    // methods there is nothing to draw into.
    GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
    // Set by EndFrame() and cleared when the targets go, so a resize cannot present an undrawn
    // frame.
    bool hasFrame_ = false;
    int frame_ = 0;
    // Mirrors whether GL_BLEND is on, starting off as GL does.
    bool blend_ = false;
};

bool GLBackend::MakeMeshProgram(MeshProgram& p, bool lit, std::string& error) {
    p.id = Link(kMeshVertex, kMeshFragment, lit ? "#define LIT 1\n" : "", error);
    if (!p.id) return false;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.towardLight = glGetUniformLocation(p.id, "uTowardLight");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    glUseProgram(p.id);
    // The sampler stays on unit 0, the unit BindTexture() selects. Uniforms keep their values per
    // program, so once is enough.
    glUniform1i(p.texture, 0);
    glUniform3f(p.fog, 0, 0, 0);
    return true;
}

bool GLBackend::MakeSkyProgram(std::string& error) {
    sky_.id = Link(kSkyVertex, kSkyFragment, "", error);
    if (!sky_.id) return false;
    const GLuint id = sky_.id;
    sky_.inverseViewProjection = glGetUniformLocation(id, "uInverseViewProjection");
    sky_.eye = glGetUniformLocation(id, "uEye");
    sky_.top = glGetUniformLocation(id, "uTop");
    sky_.horizon = glGetUniformLocation(id, "uHorizon");
    sky_.bottom = glGetUniformLocation(id, "uBottom");
    sky_.glow = glGetUniformLocation(id, "uGlow");
    sky_.glowTightness = glGetUniformLocation(id, "uGlowTightness");
    sky_.towardSun = glGetUniformLocation(id, "uTowardSun");
    sky_.grid = glGetUniformLocation(id, "uGrid");
    sky_.fogColor = glGetUniformLocation(id, "uFogColor");
    sky_.fog = glGetUniformLocation(id, "uFog");
    // A core profile refuses to draw without a vertex array bound, so an empty one is needed even
    // though no attributes are read.
    glGenVertexArrays(1, &skyVao_);  // the triangle comes from the vertex id alone
    return true;
}

// Fills the pixels that no depth-writing draw has covered, so DrawScene() calls it after opaque
// draws and before see-through ones. It leaves its own program in use and culling off, which the
// caller has to allow for.
void GLBackend::DrawSky(const RenderQueue& q) {
    if (!q.sky.on || !sky_.id) return;
    const SkyState& s = q.sky;
    glUseProgram(sky_.id);
    Matrix4x4 inv = q.camera.viewProjection.Inverse();
    glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, inv.m);
    glUniform3f(sky_.eye, q.camera.position.x, q.camera.position.y, q.camera.position.z);
    SetColor3(sky_.top, s.top);
    SetColor3(sky_.horizon, s.horizon);
    SetColor3(sky_.bottom, s.bottom);
    SetColor3(sky_.glow, s.glow);
    // Keeps the exponent at 1 or more, since pow(0, 0) is undefined in GLSL and would come up for
    // every direction facing away from the sun.
    glUniform1f(sky_.glowTightness, std::max(s.glowTightness, 1.0f));
    glUniform3f(sky_.towardSun, s.sunDirection.x, s.sunDirection.y, s.sunDirection.z);
    glUniform2i(sky_.grid, kSkyColumns, kSkyRows);
    SetColor3(sky_.fogColor, q.fog.color);
    glUniform3f(sky_.fog, 0, 0, q.fog.on ? 1.0f : 0.0f);
    SetBlend(false);
    glEnable(GL_DEPTH_TEST);
    // The sky sits at depth 1.0, the same value the buffer is cleared to, so GL_LESS would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++drawCalls_;
}

// Needs a current GL context. On failure it returns false with error filled and may leave some
// objects made; the destructor's Release() frees those.
bool GLBackend::Init(std::string& error) {
    // epoxy gives the version as major * 10 + minor, so 33 means 3.3, the version the shaders ask
    // for. GLES contexts are turned away whatever their version.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (found version " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return false;
    }
    if (!MakeMeshProgram(lit_, true, error) || !MakeMeshProgram(unlit_, false, error)) return false;
    flat_.id = Link(kFlatVertex, kFlatFragment, "", error);
    if (!flat_.id) return false;
    flat_.viewProjection = glGetUniformLocation(flat_.id, "uViewProjection");
    flat_.texture = glGetUniformLocation(flat_.id, "uTexture");
    flat_.eye = glGetUniformLocation(flat_.id, "uEye");
    flat_.fogColor = glGetUniformLocation(flat_.id, "uFogColor");
    flat_.fog = glGetUniformLocation(flat_.id, "uFog");
    glUseProgram(flat_.id);
    glUniform1i(flat_.texture, 0);
    glUniform3f(flat_.fog, 0, 0, 0);
    if (!MakeSkyProgram(error)) return false;

    // The index buffer binding belongs to the vertex array, so binding a stream's vertex array
    // later brings its index buffer with it; the vertex buffer has to be bound again before
    // refilling.
    for (StreamBuffers* b : {&stream_, &overlay_}) {
        glGenVertexArrays(1, &b->vao);
        glGenBuffers(1, &b->vbo);
        glGenBuffers(1, &b->ibo);
        glBindVertexArray(b->vao);
        glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b->ibo);
        SetupStreamLayout();
    }
    glBindVertexArray(0);
    glGenBuffers(1, &instances_);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete and not show its white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Multisampling is nearly free on a GPU and costs a software rasteriser several times over.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string r = renderer ? renderer : "";
    bool software = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                    r.find("Software") != std::string::npos;
    samples_ = software ? 0 : 4;
    // The environment overrides the choice; text that is not a number reads as 0 and turns
    // multisampling off.
    if (const char* env = std::getenv("SPANWRIGHT_MSAA")) samples_ = std::clamp(std::atoi(env), 0, 16);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(samples_, static_cast<int>(maxSamples));
    // One sample would add a second target and a resolve with no smoothing to show for it.
    if (samples_ == 1) samples_ = 0;
    Log::Write("Rendering with OpenGL on " + r +
               (samples_ ? ", " + std::to_string(samples_) + "x MSAA" : ""));

    glFrontFace(GL_CW);  // our meshes wind clockwise as seen from their front
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    // GL errors are held until asked for, so this one check covers the setup calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Handles are zeroed after deletion, so a second call finds nothing to delete, and names still 0
// after a half-finished Init() are skipped.
void GLBackend::Release() {
    DeleteTargets();
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    meshes_.clear();
    for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex);
    textures_.clear();
    for (StreamBuffers* b : {&stream_, &overlay_}) {
        if (b->vao) glDeleteVertexArrays(1, &b->vao);
        if (b->vbo) glDeleteBuffers(1, &b->vbo);
        if (b->ibo) glDeleteBuffers(1, &b->ibo);
        *b = {};
    }
    if (instances_) glDeleteBuffers(1, &instances_);
    instances_ = 0;
    if (white_) glDeleteTextures(1, &white_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    for (GLuint p : {lit_.id, unlit_.id, flat_.id, sky_.id})
        if (p) glDeleteProgram(p);
    white_ = lit_.id = unlit_.id = flat_.id = sky_.id = skyVao_ = 0;
}

// Zeroing the size and handles makes the next EnsureTargets() rebuild, and clearing hasFrame_
// stops Present() and ReadPixels() until a new frame ends.
void GLBackend::DeleteTargets() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    for (GLuint* rb : {&msaaColor_, &msaaDepth_, &frameDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    if (frameColor_) glDeleteTextures(1, &frameColor_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = frameFbo_ = frameColor_ = frameDepth_ = 0;
    width_ = height_ = 0;
    hasFrame_ = false;
}

// Makes the off-screen targets fit the given size, which must be at least 1 by 1; BeginFrame()
// clamps it. An unchanged size returns at once, and any change rebuilds them all.
bool GLBackend::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && frameFbo_) return true;
    DeleteTargets();
    width_ = width;
    height_ = height;
    glGenTextures(1, &frameColor_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &frameDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The off-screen frame could not be made (" + std::to_string(width) + "x" +
                   std::to_string(height) + ")");
        // With frameFbo_ back at 0 the drawing methods return early, and the next BeginFrame()
        // tries again.
        DeleteTargets();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (samples_ > 0) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Multisampling is not available; drawing without it");
            glDeleteFramebuffers(1, &msaaFbo_);
            glDeleteRenderbuffers(1, &msaaColor_);
            glDeleteRenderbuffers(1, &msaaDepth_);
            msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
            // Failure here is not fatal: frameFbo_ is complete, so drawing goes straight into it,
            // and later resizes no longer try multisampling.
            samples_ = 0;
        }
    }
    return true;
}

// Skips the GL calls when nothing changes, as it runs for every draw command. Toggling GL_BLEND
// anywhere else would leave blend_ out of step, and a needed change could then be skipped.
void GLBackend::SetBlend(bool on) {
    if (on == blend_) return;
    blend_ = on;
    if (on) {
        glEnable(GL_BLEND);
        // Colour blends by alpha; the frame's own alpha stays opaque for screenshots.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Id 0 and ids that were never uploaded or are already deleted fall back to white, so such draws
// show their plain colour rather than a leftover texture.
void GLBackend::BindTexture(TextureId id) {
    GLuint tex = white_;
    if (id) {
        auto it = textures_.find(id);
        if (it != textures_.end()) tex = it->second;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
}

void GLBackend::BeginFrame(int width, int height, Color clear) {
    drawCalls_ = 0;
    ++frame_;
    // A minimised window can report 0 by 0, and a framebuffer attachment needs at least one pixel
    // each way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!EnsureTargets(width, height)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : frameFbo_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the depth mask, so both are reset first; otherwise part of the
    // old colour or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Sweeping every 120 frames keeps the walk over all meshes off the usual frame. It happens
    // before any drawing, so pointers from MeshFor() stay valid through DrawScene().
    if (frame_ % 120 == 0) SweepMeshes();
}

void GLBackend::SweepMeshes() {
    // Meshes that are gone, or unused for a while, give their buffers back.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        MeshGpu& g = it->second;
        // With a sweep each 120 frames, an idle mesh goes after 601 to 720 frames. If it is drawn
        // again, MeshFor() uploads it anew.
        if (g.owner.expired() || frame_ - g.lastUsed > 600) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Packs the mesh into eight floats a vertex (position, normal, uv) and 32-bit indices, and
// replaces the GL buffers' contents with them. It leaves the mesh's vertex array bound, so callers
// must bind what they need next.
void GLBackend::UploadMesh(MeshGpu& gpu, const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    std::vector<Vec3> normals = mesh.normals;
    if (normals.size() != n) {
        // No normals given: smooth ones from the triangles.
        normals.assign(n, Vec3{});
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
            if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
            // The cross product's length is twice the triangle's area, so larger triangles pull a
            // shared normal further their way.
            Vec3 f = Vec3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            normals[a] += f;
            normals[b] += f;
            normals[c] += f;
        }
        for (Vec3& v : normals) v = v.Normalized();
    }
    std::vector<float> data;
    data.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh.vertices[i];
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        for (float f : {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y})
            data.push_back(f);
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    // Counting in threes drops a trailing one or two indices: 7 indices give two triangles. With 4
    // vertices, a triangle 0, 1, 7 is left out whole, as index 7 would read outside the vertex
    // buffer.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n)
            continue;  // skip bad ones
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // The layout is set once per mesh; later uploads only replace the buffers' contents, and the
    // vertex array keeps pointing at the same buffer names.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        // The copies' attributes advance once per copy; each draw points them at its own.
        for (GLuint a = kInstanceFirstAttribute; a < kInstanceFirstAttribute + 10; ++a) {
            // No pointer is set here, so PointAtInstances() has to run before each draw.
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    // Counts only the kept indices; DrawScene() skips a mesh where this is 0.
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.version = mesh.version;
}

// Finds or creates the GL copy and brings it up to date; mesh must not be null. The pointer stays
// good while other meshes are added, since unordered_map does not move its elements, but not once
// SweepMeshes() or Release() erases the entry.
MeshGpu* GLBackend::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    MeshGpu& g = meshes_[mesh.get()];
    // A freed mesh's address can be reused by a new one: the expired owner tells them apart.
    bool stale = g.owner.expired() || g.owner.lock() != mesh;
    // A new entry has an empty owner and so counts as stale, which covers the first upload; a
    // changed version covers edits to a living mesh.
    if (stale || g.version != mesh->version || !g.vao) {
        g.owner = mesh;
        UploadMesh(g, *mesh);
    }
    g.lastUsed = frame_;
    return &g;
}

// Writes the per-copy data of the whole frame into one buffer before any mesh is drawn. Copies
// follow item order, so a command reads its itemCount copies in a row from instanceOf_[c.item],
// and items drawn together must be neighbours in the queue.
void GLBackend::UploadInstances(const RenderQueue& q) {
    const auto& items = q.Items();
    instanceData_.clear();
    instanceOf_.assign(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const RenderItem& it = items[i];
        if (!it.mesh) continue;
        instanceOf_[i] = static_cast<uint32_t>(instanceData_.size());
        const SurfaceParams& s = it.surface;
        // Normals need the inverse transpose to stay at right angles to the surface under uneven
        // scale: stretching x by 2 halves a normal's x, and the shader normalises the result.
        const Matrix4x4 nm = it.model.Inverse().Transpose();
        const Color highlight = s.lit ? s.specularColor : Color::Black();
        const float values[kInstanceFloats] = {it.model.m[0],  it.model.m[1],  it.model.m[2],  it.model.m[3],
                                               it.model.m[4],  it.model.m[5],  it.model.m[6],  it.model.m[7],
                                               it.model.m[8],  it.model.m[9],  it.model.m[10], it.model.m[11],
                                               it.model.m[12], it.model.m[13], it.model.m[14], it.model.m[15],
                                               nm.m[0],        nm.m[1],        nm.m[2],        0,
                                               nm.m[4],        nm.m[5],        nm.m[6],        0,
                                               nm.m[8],        nm.m[9],        nm.m[10],       0,
                                               s.color.r,      s.color.g,      s.color.b,      s.color.a,
                                               highlight.r,    highlight.g,    highlight.b,    s.shininess,
                                               s.uvScale.x,    s.uvScale.y,    s.uvOffset.x,   s.uvOffset.y};
        // Each copy adds 40 floats, so the third starts at float 80, byte 320.
        instanceData_.insert(instanceData_.end(), values, values + kInstanceFloats);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(float), instanceData_.data(), GL_STREAM_DRAW);
}

// Moves the bound vertex array's instance attributes to the copies that start at firstFloat, so
// the mesh's vertex array must be bound first. Core GL 3.3 has no base instance for draws;
// shifting the pointers takes its place.
void GLBackend::PointAtInstances(uint32_t firstFloat) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // Four floats an attribute: the model matrix's columns, the normal matrix's (padded), then
    // colour, highlight and texture placement.
    for (GLuint k = 0; k < 10; ++k) {
        // The normal matrix columns are three floats read from four-float slots; k = 4 to 6 are
        // locations 7 to 9.
        const GLint size = (k >= 4 && k < 7) ? 3 : 4;
        const size_t offset = (firstFloat + k * 4) * sizeof(float);
        glVertexAttribPointer(kInstanceFirstAttribute + k, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    }
}

// Sets what is constant for the frame, uploads the instances, then walks the commands in the
// queue's order. It relies on see-through commands coming after the opaque ones, because the sky
// is drawn once, at the first see-through command.
void GLBackend::DrawScene(const RenderQueue& q) {
    if (!frameFbo_) return;
    if (q.Commands().empty()) {
        DrawSky(q);
        return;
    }
    const CameraState& cam = q.camera;
    const LightState& light = q.light;
    const FogState& fog = q.fog;
    // Keeps the division below finite when end is at or before start; fog then rises from none to
    // full within 0.001 units.
    const float fogRange = std::max(fog.end - fog.start, 1e-3f);
    for (MeshProgram* p : {&lit_, &unlit_}) {
        glUseProgram(p->id);
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, cam.viewProjection.m);
        glUniform3f(p->eye, cam.position.x, cam.position.y, cam.position.z);
        SetColor3(p->fogColor, fog.color);
        glUniform3f(p->fog, fog.start, 1.0f / fogRange, fog.on ? 1.0f : 0.0f);
        if (p == &lit_) {
            glUniform3f(p->towardLight, light.towardLight.x, light.towardLight.y, light.towardLight.z);
            SetColor3(p->lightColor, light.color);
            SetColor3(p->ambient, light.ambient);
        }
    }
    glUseProgram(flat_.id);
    glUniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, cam.viewProjection.m);
    glUniform3f(flat_.eye, cam.position.x, cam.position.y, cam.position.z);
    SetColor3(flat_.fogColor, fog.color);
    glUniform3f(flat_.fog, fog.start, 1.0f / fogRange, fog.on ? 1.0f : 0.0f);
    UploadInstances(q);

    bool streamed = false;
    bool skyDrawn = false;
    // Matches the flat_.fog value set just above, so the uniform is sent again only when a command
    // differs.
    bool flatFogged = true;
    glEnable(GL_DEPTH_TEST);
    GLuint program = 0;
    for (const DrawCommand& c : q.Commands()) {
        if (c.transparent && !skyDrawn) {
            // The sky goes behind everything: after what hides it, before what it shows through.
            DrawSky(q);
            skyDrawn = true;
            // DrawSky() switched programs, so forget the cached one and let the next draw select
            // its own again.
            program = 0;
            glBindVertexArray(streamed ? stream_.vao : 0);
        }
        SetBlend(c.transparent);
        glDepthMask(c.transparent ? GL_FALSE : GL_TRUE);  // see-through things do not hide what is behind
        if (c.mesh) {
            const RenderItem& it = q.Items()[c.item];
            // An opaque surface can also opt out of writing depth; the mask is set afresh for each
            // command, so this does not carry over.
            if (!it.surface.depthWrite) glDepthMask(GL_FALSE);
            MeshGpu* g = MeshFor(it.mesh);
            if (!g->indexCount) continue;
            const MeshProgram& p = it.surface.lit ? lit_ : unlit_;
            if (program != p.id) glUseProgram(program = p.id);
            glUniform3f(p.fog, fog.start, 1.0f / fogRange, fog.on && it.surface.fogged ? 1.0f : 0.0f);
            glEnable(GL_CULL_FACE);
            // A mirroring scale turns the winding round.
            glFrontFace(it.mirrored ? GL_CCW : GL_CW);
            BindTexture(it.surface.texture);
            glBindVertexArray(g->vao);
            // Has to follow the vertex array binding, as the pointers are stored in it.
            PointAtInstances(instanceOf_[c.item]);
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, c.itemCount);
        } else {
            // The stream buffers are filled at the first non-mesh command, so a scene of meshes
            // alone skips the upload. The vertex array is bound first because the index upload
            // goes to the index buffer of whichever one is bound.
            if (!streamed) {
                glBindVertexArray(stream_.vao);
                glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
                glBufferData(GL_ARRAY_BUFFER, q.Vertices().size() * sizeof(RenderVertex), q.Vertices().data(),
                             GL_STREAM_DRAW);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, q.SortedIndices().size() * sizeof(uint32_t),
                             q.SortedIndices().data(), GL_STREAM_DRAW);
                streamed = true;
            }
            if (program != flat_.id) glUseProgram(program = flat_.id);
            if (c.fogged != flatFogged) {
                flatFogged = c.fogged;
                glUniform3f(flat_.fog, fog.start, 1.0f / fogRange, fog.on && flatFogged ? 1.0f : 0.0f);
            }
            glDisable(GL_CULL_FACE);  // ribbons and sprites show from both sides
            BindTexture(c.texture);
            glBindVertexArray(stream_.vao);
            // The last argument is a byte offset into the bound index buffer: a firstIndex of 300
            // starts at byte 1200.
            glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        }
        ++drawCalls_;
    }
    // Without see-through commands the sky comes last, after the other draws have hidden what they
    // can of it.
    if (!skyDrawn) DrawSky(q);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws the interface over the finished scene in batch order, with no depth test, into the same
// target. width and height give the pixel space the quads use, and height also flips the clip
// rectangles.
void GLBackend::DrawOverlay(const OverlayBatch& batch, int width, int height) {
    if (!frameFbo_ || batch.Draws().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(true);
    glUseProgram(flat_.id);
    glUniform3f(flat_.fog, 0, 0, 0);  // the interface is never fogged
    // Pixels with the origin at the top left.
    Matrix4x4 ortho =
        Matrix4x4::Orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
    // Top and bottom are swapped in this projection, so y = 0 lands at +1: at a height of 100, y =
    // 25 becomes 0.5 in clip space.
    glUniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, ortho.m);
    glBindVertexArray(overlay_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, overlay_.vbo);
    glBufferData(GL_ARRAY_BUFFER, batch.Vertices().size() * sizeof(RenderVertex), batch.Vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.Indices().size() * sizeof(uint32_t), batch.Indices().data(),
                 GL_STREAM_DRAW);
    for (const OverlayDraw& d : batch.Draws()) {
        if (d.clip.width > 0 && d.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            int x0 = static_cast<int>(d.clip.x), y0 = static_cast<int>(d.clip.y);
            // The far edge is rounded, the start is cut down, and the size is their difference: x
            // 10.4 and width 20.3 give x0 = 10 and an edge of 31, so w = 21.
            int w = static_cast<int>(d.clip.x + d.clip.width + 0.5f) - x0;
            int h = static_cast<int>(d.clip.y + d.clip.height + 0.5f) - y0;
            // With height 100, y0 = 10 and h = 20 the box starts 70 rows up. GL rejects negative
            // sizes, hence the clamp to 0.
            glScissor(x0, height - (y0 + h), std::max(w, 0),
                      std::max(h, 0));  // GL counts rows from the bottom
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(d.texture);
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    // Left on, the scissor would also cut the copies made in EndFrame() and Present().
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Resolves the samples into the plain frame. Only colour is copied, as neither Present() nor
// ReadPixels() uses depth. Without multisampling the frame is already in place.
void GLBackend::EndFrame() {
    if (!frameFbo_) return;
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    hasFrame_ = true;
}

// Copies the last finished frame to the window's framebuffer pixel for pixel, then swaps. Does
// nothing before the first EndFrame() or after the targets were dropped.
void GLBackend::Present() {
    if (!hasFrame_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (swap_) swap_();
}

// Returns false and leaves the outputs alone when no frame is finished. Rows come bottom first, as
// GL stores them, four bytes a pixel: 640 by 480 needs 1,228,800 bytes.
bool GLBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!hasFrame_) return false;
    width = width_;
    height = height_;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

// Creates the GL texture the first time an id is seen and otherwise replaces its image and
// settings in place, so the GL name stays the same.
void GLBackend::UploadTexture(TextureId id, const TextureRecord& t) {
    GLuint& tex = textures_[id];
    if (!tex) glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture with no size still gets 1 by 1 storage, and its pixel data is not read.
    const bool empty = t.width <= 0 || t.height <= 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : t.width, empty ? 1 : t.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, empty ? nullptr : t.rgba.data());
    GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Names no mipmaps unless they are made below; asking for missing levels would leave the
    // texture incomplete.
    GLint minFilter = filter;
    if (t.mipmaps && !empty) {
        // Ground and scenery seen at a slant would shimmer without smaller copies.
        glGenerateMipmap(GL_TEXTURE_2D);
        // One level at a time: blending two levels costs a software rasteriser dearly.
        minFilter = t.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Unknown ids are ignored. After this, BindTexture() gives white for the id.
void GLBackend::DeleteTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

}  // namespace

// Returns null with error filled when Init() fails; b's destructor then frees whatever was made.
// The GL context must be current here and again when the result is destroyed.
std::unique_ptr<RenderBackend> CreateGLBackend(std::function<void()> swapBuffers, std::string& error) {
    auto b = std::make_unique<GLBackend>(std::move(swapBuffers));
    if (!b->Init(error)) return nullptr;
    return b;
}

}  // namespace sw
