/*
 * Composes one frame in the bound framebuffer: a clear, each camera's view, the screen-space
 * pictures with the models their canvases hold, and the ads on top. Init has to succeed before
 * Draw, since it creates the GL objects and sets the blending and culling rules the passes rely
 * on. Meshes draw at once while pictures wait in the batch, so the batch is flushed before a
 * canvas's models are drawn over them.
 */
#include "app/render/FrameRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdScreen.h"

#include <algorithm>

namespace app {

// Members are built in the order the header declares them, so the atlas and the fonts must stay
// declared above the drawers that receive them here.
FrameRenderer::FrameRenderer()
    : _fonts(_atlas), _text(_fonts, _atlas), _ui(_batch, _text, _textures, _atlas),
      _scene(_meshes, _batch, _textures, _atlas, _ui) {}

bool FrameRenderer::Init(const std::string& fontFolder) {
    if (!_atlas.Init() || !_batch.Init() || !_meshes.Init()) return false;
    _fonts.Init(fontFolder);
    // Alpha has its own factors so that the framebuffer keeps its coverage: half-transparent ink
    // over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    return true;
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    _batch.ResetCounters();
    _text.ResetCounters();
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes off the depth clear below would do nothing.
    glDepthMask(GL_TRUE);

    // A full-screen ad's card hides everything else, so nothing else is drawn under it.
    bool covered = sdk::AdScreen::IsShowing();
    std::vector<engine::Camera*> cameras;
    if (auto* render = world.FindSystem<engine::RenderSystem>(); render && !covered)
        cameras = render->Cameras();
    // Lowest depth draws first and supplies the background colour; cameras of equal depth keep the
    // render system's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    std::vector<engine::UiDrawItem> items;
    if (auto* ui = world.FindSystem<engine::UiSystem>(); ui && !covered) items = ui->DrawList();
    _worldItems.clear();
    for (const auto& item : items)
        if (item.rootCanvas->renderMode == engine::RenderMode::WorldSpace) _worldItems.push_back(item);

    engine::Color background = cameras.empty() ? engine::Color::Black() : cameras.front()->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int meshCalls = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        // Later cameras clear depth alone, so their shapes land over the earlier picture without
        // being hidden by it.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        _scene.Draw(world, *cameras[i], height, _worldItems);
        meshCalls += _meshes.DrawCalls();
    }

    // Screen space: canvas units scaled to pixels, in the draw list's order, over the scene.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Moves the origin from the view's centre to a corner, so coordinates are pixels: at 800x600
    // the point (400, 300) becomes (0, 0), the middle of the view.
    engine::Mat4 pixels =
        engine::Mat4::Orthographic(0.5f * static_cast<float>(height),
                                   static_cast<float>(width) / static_cast<float>(height), -1.0f, 1.0f) *
        engine::Mat4::TRS({-0.5f * static_cast<float>(width), -0.5f * static_cast<float>(height), 0.0f},
                          engine::Quat::Identity(), engine::Vec3::One());
    _batch.SetMatrix(pixels);
    engine::Canvas* drawing = nullptr;
    for (const auto& item : items) {
        if (item.rootCanvas->renderMode == engine::RenderMode::WorldSpace) continue;
        // A canvas's models go over its own pictures but under the next canvas's. For items of
        // canvases A, A, B, A's models draw when B's first item arrives and B's after the loop.
        // This needs each canvas's items to be adjacent in the list.
        if (drawing && item.rootCanvas != drawing) meshCalls += DrawHostedMeshes(*drawing, width, height);
        drawing = item.rootCanvas;
        float scale = item.rootCanvas->ScaleFactor();
        engine::Mat4 toPixels = engine::Mat4::TRS({}, engine::Quat::Identity(), {scale, scale, 1.0f});
        _ui.Draw(*item.graphic, toPixels, scale, false);
    }
    if (drawing) meshCalls += DrawHostedMeshes(*drawing, width, height);
    _ads.Draw(_batch, _text, _atlas, width, height);
    _batch.Flush();
    glEnable(GL_DEPTH_TEST);

    _counters.drawCalls = meshCalls + _batch.DrawCalls();
    _counters.glyphs = _text.GlyphCount();
}

// Walks depth first, carrying the nearest rectangle found so far; an object's own rectangle
// replaces it for that object and its children. An inactive or dying object cuts off its whole
// subtree.
void FrameRenderer::CollectHosted(engine::SceneObject& object, engine::RectTransform* rect) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    if (auto* own = object.GetComponent<engine::RectTransform>()) rect = own;
    if (rect)
        for (const auto& c : object.Components()) {
            auto* mesh = dynamic_cast<engine::MeshRenderer*>(c.get());
            if (!mesh || !mesh->Enabled() || mesh->IsDestroying()) continue;
            // From the nearest rectangle's own frame into canvas units, as the canvas's pictures go.
            engine::Mat4 inRect =
                rect->GetTransform().WorldMatrix().Inverse() * object.transform.WorldMatrix();
            _hosted.push_back({mesh, rect->CanvasMatrix() * inRect});
        }
    for (engine::Transform* child : object.transform.Children())
        CollectHosted(child->Owner(), rect);
}

int FrameRenderer::DrawHostedMeshes(engine::Canvas& canvas, int width, int height) {
    _hosted.clear();
    for (engine::Transform* child : canvas.GetTransform().Children())
        CollectHosted(child->Owner(), canvas.Owner().GetComponent<engine::RectTransform>());
    if (_hosted.empty()) return 0;
    // The pictures queued so far must reach the framebuffer before the models that cover them.
    _batch.Flush();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Deep enough for a model a canvas holds; seen from the front, as the canvas's pictures are.
    constexpr float Depth = 100000.0f;
    engine::Mat4 pixels =
        engine::Mat4::Orthographic(0.5f * h, w / h, -Depth, Depth) *
        engine::Mat4::TRS({-0.5f * w, -0.5f * h, 0.0f}, engine::Quat::Identity(), engine::Vec3::One());
    float scale = canvas.ScaleFactor();
    // Depth is scaled too, unlike for the flat pictures, so a model keeps its proportions.
    engine::Mat4 toPixels = engine::Mat4::TRS({}, engine::Quat::Identity(), {scale, scale, scale});
    // Neither the scene nor an earlier canvas's models may hide these.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The position serves only to sort see-through shapes. Along the view's centre line, z = 10 is
    // 100010 away and z = -10 is 99990, so the former draws first.
    _meshes.Begin(pixels, {0.5f * w, 0.5f * h, -Depth});
    for (const Hosted& hosted : _hosted)
        _meshes.Add(hosted.mesh->shape, toPixels * hosted.toCanvas, hosted.mesh->DrawColor());
    _meshes.Draw();
    // The mesh drawer leaves depth testing on, and blending off when nothing was see-through; the
    // pictures that follow need the opposite.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    _batch.SetMatrix(
        engine::Mat4::Orthographic(0.5f * h, w / h, -1.0f, 1.0f) *
        engine::Mat4::TRS({-0.5f * w, -0.5f * h, 0.0f}, engine::Quat::Identity(), engine::Vec3::One()));
    return _meshes.DrawCalls();
}

// Reads whichever framebuffer is bound for reading. GL returns the bottom row first, so the copy
// reverses the rows: with height 3, output row 0 comes from row 2.
std::vector<uint8_t> FrameRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                    rows.data() + static_cast<size_t>(y) * stride);
    return rows;
}

} // namespace app
