#pragma once
// The stand-in ads as the user sees them: a showing full-screen ad covers the screen with a test card
// (the network's name, the format, a countdown and a close button), and banner-like ads that are
// loaded and visible are labelled strips at their positions. While the card shows, it takes the
// pointer: a release on the close button closes the ad, elsewhere it is a tap on the ad.

#include "app/render/GlyphAtlas.h"
#include "app/render/SpriteBatch.h"
#include "app/render/TextDrawer.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace app {

struct AdStrip {
    std::string label;
    engine::Rect rect; // screen pixels, origin bottom-left
};

class AdOverlay {
public:
    // The banner-like ads on screen now (mediation banners and MRECs, second-network views and
    // native overlays), for a screen of width x height pixels.
    static std::vector<AdStrip> Strips(int width, int height);
    static engine::Rect CloseButton(int width, int height);
    // The card's line under the network's name: a countdown to the reward, or the time shown.
    static std::string CountdownText();

    void Draw(SpriteBatch& batch, TextDrawer& text, GlyphAtlas& atlas, int width, int height);
    // A press or release of the pointer; true when the card took it and the game must not see it.
    bool HandlePointer(bool down, engine::Vec2 screen, int width, int height);
    // The held pointer's press went to the card, so its moves do too.
    bool TakesPointer() const { return _pressTaken; }

private:
    bool _pressTaken = false;
};

} // namespace app
