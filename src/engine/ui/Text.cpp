#include "engine/ui/Text.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutDigest.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMath.h"

namespace engine {

void Text::Register(Registry& r) {
    ENGINE_ENUM(r, FontStyle, Normal, Bold, Italic, BoldAndItalic);
    ENGINE_ENUM(r, TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                LowerLeft, LowerCenter, LowerRight);
    ENGINE_COMPONENT(r, Text)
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

uint64_t Text::LayoutInputs() const {
    return LayoutDigest()
        .Add(std::string_view(text))
        .Add(fontSize)
        .Add(static_cast<int>(fontStyle))
        .Add(lineSpacing)
        .Add(richText)
        .Add(static_cast<uint64_t>(TextMetrics::Generation()))
        .Value();
}

float Text::PreferredSize(int axis) const {
    return ui::Get(PreferredTextSize(), axis);
}

} // namespace engine
