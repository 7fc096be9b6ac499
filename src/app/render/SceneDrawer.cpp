/*
 * Draws in two passes from state that Draw refreshes on each call. Draw stores the camera's
 * position and axes in members, then Collect walks the object tree, handing shapes straight to the
 * mesh drawer and sorting the other renderers into lists. The shapes are drawn first and fill the
 * depth buffer. Lines, trails, particles, sprites and world canvases follow in that fixed order,
 * the first four queued in the shared batch, whose last triangles are flushed before depth writing
 * is switched on again.
 */
#include "app/render/SceneDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace app {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

// Shifts and odd multipliers are reversible steps, so two different inputs never give the same
// result; 0 stays 0.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Takes the low 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both
// ends included.
float Unit(uint32_t bits) {
    return static_cast<float>(bits & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

} // namespace

Vec3 SceneDrawer::ParticleDirection(uint32_t seed, int index) {
    uint32_t h = Hash(seed * 0x9E3779B9U + static_cast<uint32_t>(index));
    // Evenly over the sphere: a uniform height and angle around.
    float y = 2.0f * Unit(h) - 1.0f;
    // Hashed again so that the angle does not simply follow the height taken from the same bits.
    float a = 2.0f * engine::Mathf::Pi * Unit(Hash(h));
    // The max keeps rounding from handing sqrt a negative number, which would give NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
}

// Runs between Begin and Draw of the mesh drawer. An inactive or dying object ends the walk here,
// so its children are skipped with it. The lists keep bare pointers, which are used only until the
// same Draw call ends.
void SceneDrawer::Collect(engine::SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        // Components that are not renderers leave after this one cast; a renderer of a kind not
        // listed below is passed over silently.
        auto* renderer = dynamic_cast<engine::Renderer*>(c.get());
        if (!renderer) continue;
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(renderer))
            _meshes.Add(mesh->shape, object.transform.WorldMatrix(), mesh->DrawColor());
        else if (auto* line = dynamic_cast<engine::LineRenderer*>(renderer))
            _lines.push_back(line);
        else if (auto* trail = dynamic_cast<engine::TrailRenderer*>(renderer))
            _trails.push_back(trail);
        else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(renderer))
            _particles.push_back(particles);
        else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer))
            _sprites.push_back(sprite);
    }
    for (engine::Transform* child : object.transform.Children())
        Collect(child->Owner());
}

// An orthographic camera looks at every point along the same direction, so its position plays no
// part; in perspective the direction differs from point to point.
Vec3 SceneDrawer::ToCamera(const Vec3& p) const {
    return _orthographic ? -_cameraForward : (_cameraPosition - p).Normalized();
}

// The caller must have set the white texture, since the vertices use the white texel's
// coordinates. `widths` and `colors` need an entry for each point.
void SceneDrawer::Ribbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                         const std::vector<Color>& colors) {
    size_t n = points.size();
    if (n < 2) return;
    Vec3 previousLeft, previousRight;
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, which splits the bend at a
        // corner. At the ends the index is clamped: with four points, i = 0 uses points 1 and 0, i
        // = 3 uses points 3 and 2.
        Vec3 tangent = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).Normalized();
        // Perpendicular to both the path and the view, so the flat of the ribbon faces the camera;
        // half the width goes to each side.
        Vec3 side = Vec3::Cross(tangent, ToCamera(points[i])).Normalized() * (0.5f * widths[i]);
        Vec3 left = points[i] - side, right = points[i] + side;
        // The first point only supplies an edge. Each later one makes a quad with the edge before
        // it, and neighbouring quads share that edge, so no gap opens at a bend.
        if (i > 0) {
            engine::Vec2 uv = _atlas.WhiteUv();
            BatchVertex a = SpriteBatch::MakeVertex(previousLeft, uv, colors[i - 1]);
            BatchVertex b = SpriteBatch::MakeVertex(previousRight, uv, colors[i - 1]);
            BatchVertex c = SpriteBatch::MakeVertex(right, uv, colors[i]);
            BatchVertex d = SpriteBatch::MakeVertex(left, uv, colors[i]);
            _batch.Triangle(a, b, c);
            _batch.Triangle(a, c, d);
        }
        previousLeft = left;
        previousRight = right;
    }
}

void SceneDrawer::DrawLine(engine::LineRenderer& line) {
    int count = line.PositionCount();
    if (count < 2) return;
    _points.clear();
    for (int i = 0; i < count; ++i)
        _points.push_back(line.WorldPosition(i));
    // Repeating the first point closes the loop and makes the closing segment count in the length
    // below.
    if (line.loop) _points.push_back(_points.front());
    // Width and colour run along the length, as the line is drawn.
    float total = 0.0f;
    for (size_t i = 1; i < _points.size(); ++i)
        total += Vec3::Distance(_points[i - 1], _points[i]);
    Color tint = line.SharedMaterial() ? line.SharedMaterial()->color : Color::White();
    _widths.clear();
    _colors.clear();
    float run = 0.0f;
    for (size_t i = 0; i < _points.size(); ++i) {
        if (i > 0) run += Vec3::Distance(_points[i - 1], _points[i]);
        // Share of the length covered so far: points at 0, 1 and 4 give 0, 0.25 and 1, so a width
        // from 2 to 0 becomes 2, 1.5 and 0. When all points coincide the total is 0 and the start
        // values are used throughout.
        float t = total > 0.0f ? run / total : 0.0f;
        _widths.push_back(engine::Mathf::Lerp(line.startWidth, line.endWidth, t));
        Color c = Color::Lerp(line.startColor, line.endColor, t);
        _colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    _batch.SetTexture(_atlas.WhiteTexture());
    Ribbon(_points, _widths, _colors);
}

void SceneDrawer::DrawTrail(engine::TrailRenderer& trail, double now) {
    const auto& points = trail.Points();
    // The time is a divisor below, so zero must not get past this line.
    if (points.size() < 2 || trail.time <= 0.0f) return;
    _points.clear();
    _widths.clear();
    _colors.clear();
    // Newest first: the start width and colour at the object, the end at the oldest point.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // Age as a share of the trail's time: 0.5 seconds old in a trail of 2 gives 0.25. The
        // clamp holds points older than that at the end values.
        float t = engine::Mathf::Clamp01(static_cast<float>(now - it->time) / trail.time);
        _points.push_back(it->position);
        _widths.push_back(engine::Mathf::Lerp(trail.startWidth, trail.endWidth, t));
        _colors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
    }
    _batch.SetTexture(_atlas.WhiteTexture());
    Ribbon(_points, _widths, _colors);
}

void SceneDrawer::DrawParticles(engine::ParticleSystem& particles) {
    particles.LiveParticles(_live);
    // The lifetime divides the age below.
    if (_live.empty() || particles.startLifetime <= 0.0f) return;
    const engine::Material* material = particles.SharedMaterial().get();
    GLuint texture = material && !material->texture.empty() ? _textures.Get(material->texture) : 0;
    // Without a picture both corners stay on the white texel, so the quad is plain colour.
    engine::Vec2 uvMin = _atlas.WhiteUv(), uvMax = _atlas.WhiteUv();
    // At least one column and row, as both are divisors below.
    int columns = std::max(1, particles.textureSheetColumns), rows = std::max(1, particles.textureSheetRows);
    int row = std::clamp(particles.textureSheetRowIndex, 0, rows - 1);
    _batch.SetTexture(texture ? texture : _atlas.WhiteTexture());
    Color tint = material ? material->color : Color::White();
    Color base{particles.startColor.r * tint.r, particles.startColor.g * tint.g,
               particles.startColor.b * tint.b, particles.startColor.a * tint.a};
    Vec3 origin = particles.GetTransform().Position();
    uint32_t seed = particles.Slot() * 2654435761U + particles.Generation();
    for (const auto& p : _live) {
        float t = engine::Mathf::Clamp01(p.age / particles.startLifetime);
        // The place is worked out from the age alone, with nothing carried between frames: speed 3
        // at age 0.5 is 1.5 units from the origin. Moving the object therefore moves all its live
        // particles.
        Vec3 centre = origin + ParticleDirection(seed, p.index) * (particles.startSpeed * p.age);
        float half = 0.5f * particles.startSize * ParticleSizeOverLife(t);
        Color c = base.WithAlpha(base.a * ParticleAlphaOverLife(t));
        Vec3 r = _cameraRight * half, u = _cameraUp * half;
        const Vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
        if (texture) {
            // One picture of the sheet's row, picked per particle.
            int column = static_cast<int>(Hash(seed + static_cast<uint32_t>(p.index)) %
                                          static_cast<uint32_t>(columns));
            float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
            // v grows down the sheet, so the lower corner takes the larger v. With 4 columns and 2
            // rows, column 1 of row 0 runs from (0.25, 0.5) to (0.5, 0).
            uvMin = {static_cast<float>(column) * w, static_cast<float>(row + 1) * h};
            uvMax = {static_cast<float>(column + 1) * w, static_cast<float>(row) * h};
        }
        _batch.Quad(corners, uvMin, uvMax, c);
    }
}

void SceneDrawer::DrawSprite(engine::SpriteRenderer& renderer) {
    const engine::Sprite* sprite = renderer.sprite.get();
    if (!sprite || renderer.color.a <= 0.0f) return;
    GLuint texture = _textures.Get(sprite->texture);
    if (!texture) return;
    engine::Vec2 size = sprite->WorldSize();
    const Mat4& m = renderer.GetTransform().WorldMatrix();
    float hx = 0.5f * size.x, hy = 0.5f * size.y;
    // The sprite is centred on its object's origin, and the full world matrix applies rotation and
    // scale to each corner.
    const Vec3 corners[4] = {m.MultiplyPoint({-hx, -hy, 0}), m.MultiplyPoint({hx, -hy, 0}),
                             m.MultiplyPoint({hx, hy, 0}), m.MultiplyPoint({-hx, hy, 0})};
    // Unflipped, the lower-left corner gets (0, 1) and the upper-right (1, 0), as v = 0 is the
    // picture's top. A flip swaps the two ends of its axis.
    engine::Vec2 uvMin{renderer.flipX ? 1.0f : 0.0f, renderer.flipY ? 0.0f : 1.0f};
    engine::Vec2 uvMax{renderer.flipX ? 0.0f : 1.0f, renderer.flipY ? 1.0f : 0.0f};
    _batch.SetTexture(texture);
    _batch.Quad(corners, uvMin, uvMax, renderer.color);
}

void SceneDrawer::Draw(engine::World& world, engine::Camera& camera, int height,
                       const std::vector<engine::UiDrawItem>& worldCanvases) {
    const engine::Transform& view = camera.GetTransform();
    _cameraPosition = view.Position();
    engine::Quat rotation = view.Rotation();
    _cameraForward = rotation * Vec3::Forward();
    _cameraRight = rotation * Vec3::Right();
    _cameraUp = rotation * Vec3::Up();
    _orthographic = camera.orthographic;
    Mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();

    _lines.clear();
    _trails.clear();
    _particles.clear();
    _sprites.clear();
    // Must come before Collect, which adds shapes as it finds them.
    _meshes.Begin(viewProjection, _cameraPosition);
    for (engine::SceneObject* root : world.Roots())
        Collect(*root);
    _meshes.Draw();

    // Everything after the shapes blends over them and is hidden behind them, writing no depth.
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Ribbons, sprites seen from behind and mirrored ones can wind either way, and culling would
    // drop some of them.
    glDisable(GL_CULL_FACE);
    _batch.SetMatrix(viewProjection);
    for (engine::LineRenderer* line : _lines)
        DrawLine(*line);
    double now = world.Times().time;
    for (engine::TrailRenderer* trail : _trails)
        DrawTrail(*trail, now);
    for (engine::ParticleSystem* particles : _particles)
        DrawParticles(*particles);
    for (engine::SpriteRenderer* sprite : _sprites)
        DrawSprite(*sprite);

    float pixelsPerWorldUnit = 1.0f;
    if (camera.orthographic) {
        // The orthographic size is half the visible height: 1080 pixels at size 5 give 108 pixels
        // per unit, at any distance.
        pixelsPerWorldUnit = static_cast<float>(height) / (2.0f * std::max(camera.orthographicSize, 1e-4f));
    }
    for (const engine::UiDrawItem& item : worldCanvases) {
        engine::Canvas& root = *item.rootCanvas;
        engine::RectTransform* rootRect = root.Owner().GetComponent<engine::RectTransform>();
        if (!rootRect) continue;
        engine::Rect r = rootRect->LocalRect();
        const engine::Transform& t = root.GetTransform();
        // Puts (0, 0) at the rect's x, y corner before the canvas's own transform: for a rect
        // starting at (-100, -50), that is where (0, 0) lands in canvas space.
        Mat4 canvasToWorld =
            t.WorldMatrix() * Mat4::TRS({r.x, r.y, 0.0f}, engine::Quat::Identity(), Vec3::One());
        float scale = t.LossyScale().y;
        if (!camera.orthographic) {
            // Depth along the view, not straight-line distance. The near plane as a floor keeps a
            // canvas at or behind the camera from giving a zero or negative divisor.
            float distance =
                std::max(Vec3::Dot(t.Position() - _cameraPosition, _cameraForward), camera.nearClipPlane);
            // The visible height at a distance is 2 * distance * tan(half the field of view): 1000
            // pixels at distance 5 and 90 degrees give 100 pixels per unit.
            pixelsPerWorldUnit =
                static_cast<float>(height) /
                (2.0f * distance * std::tan(0.5f * camera.fieldOfView * engine::Mathf::Deg2Rad));
        }
        // A mirrored canvas has a negative scale, but the pixel density must stay positive.
        _ui.Draw(*item.graphic, canvasToWorld, pixelsPerWorldUnit * std::fabs(scale), true);
    }
    // Queued triangles are drawn with the state in force at the flush, so this has to precede the
    // depth mask's return.
    _batch.Flush();
    // The mask also governs glClear, so leaving it off would keep the depth buffer from being
    // cleared.
    glDepthMask(GL_TRUE);
}

} // namespace app
