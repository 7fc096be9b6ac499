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
};

} // namespace engine
