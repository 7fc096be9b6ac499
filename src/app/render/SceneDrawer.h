#pragma once
// Draws the world through one camera: the primitive shapes lit, then, blended over them, line and
// trail ribbons turned to the camera, particles as camera-facing quads, sprites and world-space
// canvases.

#include "app/render/GlyphAtlas.h"
#include "app/render/MeshDrawer.h"
#include "app/render/SpriteBatch.h"
#include "app/render/TextureCache.h"
#include "app/render/UiDrawer.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {
class Camera;
class LineRenderer;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
class World;
} // namespace engine

namespace app {

class SceneDrawer {
public:
    SceneDrawer(MeshDrawer& meshes, SpriteBatch& batch, TextureCache& textures, GlyphAtlas& atlas,
                UiDrawer& ui)
        : _meshes(meshes), _batch(batch), _textures(textures), _atlas(atlas), _ui(ui) {}

    // `worldCanvases` are the draw-list entries of world-space canvases, in drawing order.
    // `height` is the frame's in pixels.
    void Draw(engine::World& world, engine::Camera& camera, int height,
              const std::vector<engine::UiDrawItem>& worldCanvases);

    // A particle's direction of travel: the same for the same effect and number in every frame.
    static engine::Vec3 ParticleDirection(uint32_t seed, int index);
    // How the particles change over their life (t from 0 to 1): size and alpha factors.
    static float ParticleSizeOverLife(float t) { return 1.0f - 0.5f * t; }
    static float ParticleAlphaOverLife(float t) { return 1.0f - t; }

private:
    void Collect(engine::SceneObject& object);
    // A ribbon through `points` facing the camera; widths and colours per point.
    void Ribbon(const std::vector<engine::Vec3>& points, const std::vector<float>& widths,
                const std::vector<engine::Color>& colors);
    void DrawLine(engine::LineRenderer& line);
    void DrawTrail(engine::TrailRenderer& trail, double now);
    void DrawParticles(engine::ParticleSystem& particles);
    void DrawSprite(engine::SpriteRenderer& sprite);
    engine::Vec3 ToCamera(const engine::Vec3& p) const;

    MeshDrawer& _meshes;
    SpriteBatch& _batch;
    TextureCache& _textures;
    GlyphAtlas& _atlas;
    UiDrawer& _ui;

    engine::Vec3 _cameraPosition, _cameraForward, _cameraRight, _cameraUp;
    bool _orthographic = false;
    std::vector<engine::LineRenderer*> _lines;
    std::vector<engine::TrailRenderer*> _trails;
    std::vector<engine::ParticleSystem*> _particles;
    std::vector<engine::SpriteRenderer*> _sprites;
    // Scratch kept across frames.
    std::vector<engine::Vec3> _points;
    std::vector<float> _widths;
    std::vector<engine::Color> _colors;
    std::vector<engine::ParticleSystem::LiveParticle> _live;
};

} // namespace app
