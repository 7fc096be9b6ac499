#pragma once
// Draws a whole frame of a world into the bound framebuffer: each enabled camera's view of the
// scene (by camera depth), then the screen-space canvases in drawing order, then the stand-in ads.
// Everything it uploads (meshes, pictures, glyphs) is made once and reused.

#include "app/render/AdOverlay.h"
#include "app/render/FontLibrary.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/MeshDrawer.h"
#include "app/render/SceneDrawer.h"
#include "app/render/SpriteBatch.h"
#include "app/render/TextDrawer.h"
#include "app/render/TextureCache.h"
#include "app/render/UiDrawer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class MeshRenderer;
class RectTransform;
class SceneObject;
class World;
} // namespace engine

namespace app {

class FrameRenderer {
public:
    struct Counters {
        int drawCalls = 0;
        int glyphs = 0;
    };

    FrameRenderer();
    // False (logged) when a shader does not build. Missing fonts only leave texts out.
    bool Init(const std::string& fontFolder = FontLibrary::DefaultFolder);
    void Draw(engine::World& world, int width, int height);
    const Counters& LastFrame() const { return _counters; }

    TextDrawer& Text() { return _text; }
    AdOverlay& Ads() { return _ads; }

    // The framebuffer's pixels, rows from the top, 4 bytes each.
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    GlyphAtlas _atlas;
    FontLibrary _fonts;
    TextureCache _textures;
    SpriteBatch _batch;
    MeshDrawer _meshes;
    TextDrawer _text;
    UiDrawer _ui;
    SceneDrawer _scene;
    AdOverlay _ads;
    Counters _counters;
    std::vector<engine::UiDrawItem> _worldItems;

    // Shapes a screen-space canvas holds (a model on a stand) draw over that canvas's pictures,
    // placed in canvas units from their nearest rectangle.
    struct Hosted {
        engine::MeshRenderer* mesh;
        engine::Mat4 toCanvas;
    };
    void CollectHosted(engine::SceneObject& object, engine::RectTransform* rect);
    int DrawHostedMeshes(engine::Canvas& canvas, int width, int height);
    std::vector<Hosted> _hosted;
};

} // namespace app
