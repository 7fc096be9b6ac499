/*
 * Draws the test ads over the game and decides whether a pointer event belongs to them. What to
 * show is read anew from the ad SDKs at each call, so the one piece of state kept here is whether
 * the current press was taken. Draw puts the strips down first and the full-screen card over them.
 * HandlePointer tests the same CloseButton rectangle that Draw paints, so the area that reacts
 * matches the picture.
 */
#include "app/render/AdOverlay.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/secondnetwork/SecondNetworkBannerView.h"
#include "sdk/secondnetwork/SecondNetworkNativeOverlayAd.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Color;
using engine::Rect;

namespace {

const Color Card{0.07f, 0.09f, 0.13f, 1.0f};
const Color Strip{0.93f, 0.93f, 0.88f, 0.96f};
const Color Ink{0.1f, 0.1f, 0.12f, 1.0f};
const Color Accent{0.98f, 0.76f, 0.2f, 1.0f};

// A rectangle given from the top-left corner of the screen, turned to the bottom-left origin.
Rect FromTop(float x, float y, float w, float h, int screenHeight) {
    // A strip 100 pixels high at the top of an 800-pixel screen gets 800 - 0 - 100 = 700 as its
    // lower edge.
    return {x, static_cast<float>(screenHeight) - y - h, w, h};
}

Rect AtPosition(sdk::SecondNetworkAdPosition position, float w, float h, int width, int height) {
    using P = sdk::SecondNetworkAdPosition;
    float W = static_cast<float>(width), H = static_cast<float>(height);
    // Measured from the top-left corner until FromTop turns it over. Each case changes only what
    // differs from bottom centre, so BottomLeft sets x alone.
    float x = (W - w) * 0.5f, y = H - h; // bottom centre
    switch (position) {
    case P::Top:
        y = 0;
        break;
    case P::Bottom:
        break;
    case P::Center:
        y = (H - h) * 0.5f;
        break;
    case P::TopLeft:
        x = 0;
        y = 0;
        break;
    case P::TopRight:
        x = W - w;
        y = 0;
        break;
    case P::BottomLeft:
        x = 0;
        break;
    case P::BottomRight:
        x = W - w;
        break;
    }
    return FromTop(x, y, w, h, height);
}

// Rich text is off, so characters in a unit id or placement that look like markup are drawn as
// they stand. The size is rounded and kept at 1 or more for very small strips.
void Label(TextDrawer& text, SpriteBatch& batch, const std::string& s, const Rect& r, float size, Color color,
           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    TextStyle style;
    style.fontSize = std::max(1, static_cast<int>(std::lround(size)));
    style.alignment = anchor;
    style.richText = false;
    style.color = color;
    text.Draw(s, style, r, engine::Mat4{}, 1.0f, false, batch);
}

} // namespace

// The order of the list is the order of drawing, so where strips overlap, the later one covers the
// earlier: banners, MRECs, second-network views, then native overlays.
std::vector<AdStrip> AdOverlay::Strips(int width, int height) {
    std::vector<AdStrip> strips;
    sdk::MediationSdk& mediation = sdk::MediationSdk::Get();
    float density = mediation.ScreenDensity();
    auto views = [&](sdk::MediationAdViewFormat& format, const char* kind) {
        for (const std::string& unit : format.UnitIds()) {
            if (!format.IsVisible(unit) || !format.IsLoaded(unit)) continue;
            // This layout is scaled by the screen density: at density 2, a height of 50 becomes
            // 100 pixels. The second network's sizes below are already in pixels and are not
            // scaled.
            Rect dp = format.GetLayout(unit);
            strips.push_back(
                {std::string(kind) + " test ad - " + unit,
                 FromTop(dp.x * density, dp.y * density, dp.width * density, dp.height * density, height)});
        }
    };
    views(mediation.Banners(), "Banner");
    views(mediation.Mrecs(), "MREC");
    sdk::SecondNetworkSdk& second = sdk::SecondNetworkSdk::Get();
    for (const auto& view : second.BannerViews()) {
        if (!view || view->IsDestroyed() || !view->IsVisible() || !view->IsLoaded()) continue;
        float w = view->GetWidthInPixels(), h = view->GetHeightInPixels();
        Rect r = view->HasCustomPosition()
                     ? FromTop(static_cast<float>(view->X()), static_cast<float>(view->Y()), w, h, height)
                     : AtPosition(view->Position(), w, h, width, height);
        strips.push_back(
            {std::string(w >= 250 && h >= 200 ? "MREC" : "Banner") + " test ad - " + view->UnitId(), r});
    }
    for (const auto& ad : second.NativeOverlays()) {
        if (!ad || ad->IsDestroyed() || !ad->IsVisible() || !ad->IsRendered()) continue;
        float h = ad->GetTemplateHeightInPixels();
        // The strip is as wide as the screen, so x comes out as 0 for each position and only its
        // vertical part counts.
        strips.push_back(
            {"Native test ad", AtPosition(ad->Position(), static_cast<float>(width), h, width, height)});
    }
    return strips;
}

Rect AdOverlay::CloseButton(int width, int height) {
    // 12% of the shorter side, but at least 48 pixels: 1080 x 1920 gives 129.6 with a margin of
    // about 45, while 320 x 480 would give 38.4 and gets 48.
    float size = std::max(48.0f, static_cast<float>(std::min(width, height)) * 0.12f);
    float margin = size * 0.35f;
    return FromTop(static_cast<float>(width) - size - margin, margin, size, size, height);
}

std::string AdOverlay::CountdownText() {
    std::optional<sdk::ShowingAd> ad = sdk::AdScreen::Showing();
    if (!ad) return "";
    double shown = sdk::AdScreen::ShowingSeconds();
    // A negative reward time means there is no reward to count down to, and the line shows the
    // whole seconds elapsed instead.
    if (ad->rewardAfterSeconds >= 0.0) {
        // Rounded up, so 0.2 s left still reads as 1 s and the reward is not announced before its
        // time is reached.
        int left = static_cast<int>(std::ceil(ad->rewardAfterSeconds - shown));
        return left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    }
    return std::to_string(static_cast<int>(shown)) + " s on screen";
}

void AdOverlay::Draw(SpriteBatch& batch, TextDrawer& text, GlyphAtlas& atlas, int width, int height) {
    engine::Vec2 white = atlas.WhiteUv();
    float W = static_cast<float>(width), H = static_cast<float>(height);
    float unit = std::min(W, H) / 20.0f;
    for (const AdStrip& strip : Strips(width, height)) {
        // Set again for each strip, because the label drawn in between may have switched the batch
        // to another texture.
        batch.SetTexture(atlas.WhiteTexture());
        batch.Rect(strip.rect, white, white, Strip);
        Label(text, batch, strip.label, strip.rect, std::min(strip.rect.height * 0.4f, unit * 0.9f), Ink);
    }
    std::optional<sdk::ShowingAd> ad = sdk::AdScreen::Showing();
    if (!ad) return;
    batch.SetTexture(atlas.WhiteTexture());
    // Both texture corners are the same white point, so the rectangle comes out as one flat
    // colour. It covers the whole screen, strips included.
    batch.Rect({0, 0, W, H}, white, white, Card);
    Label(text, batch, ad->network, {0, H * 0.55f, W, H * 0.15f}, unit * 1.6f, Accent);
    Label(text, batch, "Test " + ad->format + " ad", {0, H * 0.47f, W, H * 0.08f}, unit * 0.9f,
          Color::White());
    if (!ad->placement.empty())
        Label(text, batch, ad->placement, {0, H * 0.42f, W, H * 0.05f}, unit * 0.7f,
              Color{0.7f, 0.72f, 0.78f});
    Label(text, batch, CountdownText(), {0, H * 0.3f, W, H * 0.08f}, unit * 1.1f, Color::White());
    Rect close = CloseButton(width, height);
    batch.SetTexture(atlas.WhiteTexture());
    batch.Rect(close, white, white, Color{0.9f, 0.9f, 0.92f, 1.0f});
    Label(text, batch, "X", close, close.height * 0.6f, Ink);
}

bool AdOverlay::HandlePointer(bool down, engine::Vec2 screen, int width, int height) {
    if (down) {
        // The press decides who owns the pointer. If an ad opens between a press and its release,
        // the release still goes to the game, which saw the press.
        _pressTaken = sdk::AdScreen::IsShowing();
        return _pressTaken;
    }
    if (!_pressTaken) return false;
    _pressTaken = false;
    // The ad went away while the pointer was down. The release is still kept from the game, which
    // never got the press.
    if (!sdk::AdScreen::IsShowing()) return true;
    // Only the place of the release counts: a press elsewhere on the card that ends on the button
    // closes the ad.
    if (CloseButton(width, height).Contains(screen))
        sdk::AdScreen::CloseShowingAd();
    else
        sdk::AdScreen::ClickShowingAd();
    return true;
}

} // namespace app
