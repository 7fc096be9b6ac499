#pragma once
// Draws a canvas's graphics into the sprite batch: images (a sprite or a plain colour, whole or
// filled, the aspect kept when asked) and texts, in the colour they show with their canvas groups'
// alpha. The same code serves screen-space canvases (in pixels) and world-space ones (in the world).

#include "app/render/GlyphAtlas.h"
#include "app/render/SpriteBatch.h"
#include "app/render/TextDrawer.h"
#include "app/render/TextureCache.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Graphic;
class Image;
class Text;
} // namespace engine

namespace app {

class UiDrawer {
public:
    UiDrawer(SpriteBatch& batch, TextDrawer& text, TextureCache& textures, GlyphAtlas& atlas)
        : _batch(batch), _text(text), _textures(textures), _atlas(atlas) {}

    // `canvasToTarget` maps root-canvas units into the batch's space; one canvas unit covers
    // `pixelsPerUnit` screen pixels.
    void Draw(engine::Graphic& graphic, const engine::Mat4& canvasToTarget, float pixelsPerUnit,
              bool worldSpace);

    // The part of the unit square an image shows at `fill`, as a polygon (fan around its first point),
    // for a fill method and origin as the Image fields name them.
    static void FilledShape(int method, int origin, bool clockwise, float fill,
                            std::vector<engine::Vec2>& out);

private:
    void DrawImage(engine::Image& image, const engine::Mat4& toTarget);
    void DrawText(engine::Text& text, const engine::Mat4& toTarget, float pixelsPerUnit, bool worldSpace);

    SpriteBatch& _batch;
    TextDrawer& _text;
    TextureCache& _textures;
    GlyphAtlas& _atlas;
    std::vector<engine::Vec2> _shape;
};

} // namespace app
