/*
 * Turns UI graphics into triangles in a shared sprite batch. Draw combines the graphic's matrix
 * with the canvas's and picks the image or the text path by the graphic's type. Images are
 * described in a unit square, whole or as a polygon cut by the fill, and each point is then mapped
 * to a position and a texture coordinate together. Texts are copied into a TextStyle and passed to
 * the text drawer, which writes to the same batch. The polygon buffer is a member reused from
 * image to image.
 */
#include "app/render/UiDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec2;

namespace {

constexpr float Tau = 2.0f * engine::Mathf::Pi;

// Where a ray from `p` (inside or on the unit square) along angle `a` leaves the square.
Vec2 Exit(Vec2 p, float a) {
    Vec2 d(std::cos(a), std::sin(a));
    // The nearest edge ahead of the ray gives the smallest distance. Axes along which the ray
    // hardly moves are left out to avoid dividing by almost zero. From (0.5, 0.5) at angle 0 the
    // distance is 0.5 and the exit (1, 0.5).
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
    if (t > 1e29f) t = 0.0f;
    return p + d * t;
}

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -90 degrees
// becomes 270.
float Wrap(float a) {
    a = std::fmod(a, Tau);
    return a < 0.0f ? a + Tau : a;
}

} // namespace

// Radial outlines are built as the pivot, the point where the sweep starts on the square's edge,
// the corners it passes, and the point where it ends. The output is cleared first and stays empty
// for a fill of 0.
void UiDrawer::FilledShape(int method, int origin, bool clockwise, float fill, std::vector<Vec2>& out) {
    out.clear();
    fill = engine::Mathf::Clamp01(fill);
    if (fill <= 0.0f) return;
    auto method_ = static_cast<engine::FillMethod>(method);
    if (method_ == engine::FillMethod::Horizontal || method_ == engine::FillMethod::Vertical) {
        bool horizontal = method_ == engine::FillMethod::Horizontal;
        // Origin 1 fills from the right or top end: a fill of 0.25 then covers 0.75 to 1.
        float lo = origin == 1 ? 1.0f - fill : 0.0f, hi = origin == 1 ? 1.0f : fill;
        if (horizontal)
            out = {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
        else
            out = {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
        return;
    }
    // Brings any origin, negative ones too, into 0..3 for the tables below; -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vec2 pivot;
    float start = 0.0f, sweep = 0.0f;
    const float quarter = 0.5f * engine::Mathf::Pi;
    if (method_ == engine::FillMethod::Radial90) {
        // Corners from the bottom-left, clockwise; the fill sweeps the quarter inside the square.
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        pivot = corners[origin];
        // Each corner further clockwise turns the open quarter by -90 degrees, so the top-left one
        // opens from 270 to 360.
        float inward = quarter * static_cast<float>(origin) * -1.0f; // bottom-left opens towards angle 0..90
        float low = Wrap(inward), high = Wrap(inward + quarter);
        // A clockwise fill starts at the high angle and runs down. From the bottom-left corner at
        // half fill it starts at 90 degrees and ends at 45, giving the triangle (0,0), (0,1),
        // (1,1).
        start = clockwise ? high : low;
        sweep = clockwise ? -quarter : quarter;
    } else {
        // Sides: 0 bottom, 1 right, 2 top, 3 left; the angle of the side's outward normal.
        const float normals[4] = {-quarter, 0.0f, quarter, 2.0f * quarter};
        float outward = normals[origin];
        if (method_ == engine::FillMethod::Radial180) {
            // The middle of the chosen side. The half turn begins along that side and passes
            // through the square's inside: for the bottom, clockwise runs from left over the top
            // to right.
            pivot = Vec2(0.5f, 0.5f) + Vec2(std::cos(outward), std::sin(outward)) * 0.5f;
            start = clockwise ? outward - quarter : outward + quarter;
            sweep = clockwise ? -2.0f * quarter : 2.0f * quarter;
        } else {
            pivot = {0.5f, 0.5f};
            start = outward;
            sweep = clockwise ? -Tau : Tau;
        }
    }
    float covered = std::fabs(sweep) * fill;
    float direction = sweep < 0.0f ? -1.0f : 1.0f;
    out.push_back(pivot);
    out.push_back(Exit(pivot, start));
    // The square's corners passed on the way, in sweep order, keep the outline exact.
    std::vector<std::pair<float, Vec2>> passed;
    // Clockwise from the bottom at half fill covers 180 degrees: the bottom-left corner lies at 45
    // and the top-left at 135, so both are kept, while the right-hand ones at 225 and 315 are not.
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = c - pivot;
        // The pivot's own corner has no direction from the pivot and is already in the outline.
        if (d.SqrLength() < 1e-8f) continue;
        float progress = Wrap((std::atan2(d.y, d.x) - start) * direction);
        // The margins drop corners that coincide with the start or end point, which are added
        // separately.
        if (progress > 1e-5f && progress < covered - 1e-5f) passed.emplace_back(progress, c);
    }
    // The corners were visited in a fixed anticlockwise order, which need not be the order of the
    // sweep.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [progress, c] : passed)
        out.push_back(c);
    out.push_back(Exit(pivot, start + direction * covered));
}

void UiDrawer::Draw(engine::Graphic& graphic, const engine::Mat4& canvasToTarget, float pixelsPerUnit,
                    bool worldSpace) {
    engine::RectTransform* rt = graphic.GetRectTransform();
    if (!rt) return;
    engine::Mat4 toTarget = canvasToTarget * rt->CanvasMatrix();
    // Graphics that are neither images nor texts draw nothing.
    if (auto* image = dynamic_cast<engine::Image*>(&graphic))
        DrawImage(*image, toTarget);
    else if (auto* text = dynamic_cast<engine::Text*>(&graphic))
        DrawText(*text, toTarget, pixelsPerUnit, worldSpace);
}

void UiDrawer::DrawImage(engine::Image& image, const engine::Mat4& toTarget) {
    engine::Color color = image.EffectiveColor();
    if (color.a <= 0.0f) return;
    engine::Rect r = image.DrawRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    GLuint texture = image.sprite ? _textures.Get(image.sprite->texture) : 0;
    // Both corners sit on the same white texel, so an image with no sprite, or one whose picture
    // failed to load, shows as a plain area of its colour.
    Vec2 uvMin = _atlas.WhiteUv(), uvMax = _atlas.WhiteUv();
    if (texture) {
        uvMin = {0.0f, 1.0f}; // pictures' rows start at the top
        uvMax = {1.0f, 0.0f};
    } else {
        texture = _atlas.WhiteTexture();
    }
    _batch.SetTexture(texture);
    // Position and texture coordinate come from the same unit point, so a partial fill crops the
    // picture rather than squeezing it.
    auto place = [&](Vec2 unit) {
        engine::Vec3 p = toTarget.MultiplyPoint({r.x + unit.x * r.width, r.y + unit.y * r.height, 0.0f});
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * unit.x, uvMin.y + (uvMax.y - uvMin.y) * unit.y};
        return SpriteBatch::MakeVertex(p, uv, color);
    };
    if (image.type != engine::ImageType::Filled || image.FillAmount() >= 1.0f) {
        BatchVertex a = place({0, 0}), b = place({1, 0}), c = place({1, 1}), d = place({0, 1});
        _batch.Triangle(a, b, c);
        _batch.Triangle(a, c, d);
        return;
    }
    FilledShape(static_cast<int>(image.fillMethod), image.fillOrigin, image.fillClockwise, image.FillAmount(),
                _shape);
    // A fill of 0 gives an empty outline, and fewer than three points make no triangle.
    if (_shape.size() < 3) return;
    BatchVertex first = place(_shape[0]);
    // A fan around the pivot, from which the whole outline is in view even when the sweep exceeds
    // half a turn. Five points give three triangles.
    for (size_t i = 1; i + 1 < _shape.size(); ++i)
        _batch.Triangle(first, place(_shape[i]), place(_shape[i + 1]));
}

void UiDrawer::DrawText(engine::Text& text, const engine::Mat4& toTarget, float pixelsPerUnit,
                        bool worldSpace) {
    // Used below without a null test because Draw has already returned for a graphic that has no
    // rect transform.
    engine::RectTransform* rt = text.GetRectTransform();
    TextStyle style;
    style.family = text.font;
    style.fontSize = text.fontSize;
    style.style = text.fontStyle;
    style.alignment = text.alignment;
    style.lineSpacing = text.lineSpacing;
    style.richText = text.richText;
    style.color = text.EffectiveColor();
    // World-space texts ask for coarse glyph sizes, since their size on screen changes with the
    // camera; screen-space ones get the nearest whole pixel.
    _text.Draw(text.text, style, rt->LocalRect(), toTarget, pixelsPerUnit, worldSpace, _batch);
}

} // namespace app
