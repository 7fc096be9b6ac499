#pragma once
// A text in a rectangle. Line breaks are "\n"; with richText the simple tags (<b>, <color=...>)
// are taken out of what is measured and drawn.

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"

#include <string>

namespace engine {

class Text final : public Graphic, public ILayoutElement {
public:
    static void Register(Registry& r);

    std::string text;
    // Font name for the app's font lookup; empty is the default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;

    void SetText(const std::string& value) { text = value; }
    // What is drawn: the text without its rich-text tags.
    std::string DisplayText() const;
    // The size the text takes, in canvas units.
    Vec2 PreferredTextSize() const;

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1.0f; }
    uint64_t LayoutInputs() const override;

private:
    // The inputs the last digest was made from: comparing them is cheaper than digesting again
    // each frame.
    struct Inputs {
        std::string text;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 0.0f;
        bool richText = false;
        uint32_t metrics = 0;
    };
    mutable Inputs _digested;
    mutable uint64_t _digest = 0;
    mutable bool _hasDigest = false;
};

} // namespace engine
