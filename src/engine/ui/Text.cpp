#include "engine/ui/Text.h"

#include "engine/core/Registry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMath.h"

namespace engine {

void Text::Register(Registry& r) {
    r.Enum<FontStyle>({{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    r.Enum<TextAnchor>({{"UpperLeft", 0},
                        {"UpperCenter", 1},
                        {"UpperRight", 2},
                        {"MiddleLeft", 3},
                        {"MiddleCenter", 4},
                        {"MiddleRight", 5},
                        {"LowerLeft", 6},
                        {"LowerCenter", 7},
                        {"LowerRight", 8}});
    r.Component<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Method("SetText", &Text::SetText);
}

std::string Text::DisplayText() const {
    return richText ? RichText::Strip(text) : text;
}

Vec2 Text::PreferredTextSize() const {
    return TextMetrics::MeasureText(DisplayText(), fontSize, fontStyle, lineSpacing);
}

float Text::PreferredSize(int axis) const {
    return ui::Get(PreferredTextSize(), axis);
}

} // namespace engine
