/*
 * Measures a text for the layout and gives the layout a number that tells whether the measurement
 * may have changed. PreferredSize goes through PreferredTextSize to TextMetrics, using the text as
 * DisplayText returns it. LayoutInputs digests what that measurement depends on and caches the
 * result in mutable members.
 */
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

// A field that affects PreferredTextSize must be in the comparison, in the stored copy and in the
// digest, or changing it would leave the old digest in place. The font name and the alignment are
// not passed to MeasureText, so they are not here.
uint64_t Text::LayoutInputs() const {
    // Part of the inputs because another installed measure can give the same text a different
    // size.
    const uint32_t metrics = TextMetrics::Generation();
    if (_hasDigest && _digested.text == text && _digested.fontSize == fontSize &&
        _digested.fontStyle == fontStyle && _digested.lineSpacing == lineSpacing &&
        _digested.richText == richText && _digested.metrics == metrics)
        return _digest;
    // The members are assigned in the order Inputs declares them, so a new one must be put at the
    // same position in both.
    _digested = {text, fontSize, fontStyle, lineSpacing, richText, metrics};
    _hasDigest = true;
    _digest = LayoutDigest()
                  .Add(std::string_view(text))
                  .Add(fontSize)
                  .Add(static_cast<int>(fontStyle))
                  .Add(lineSpacing)
                  .Add(richText)
                  .Add(static_cast<uint64_t>(metrics))
                  .Value();
    return _digest;
}

float Text::PreferredSize(int axis) const {
    return ui::Get(PreferredTextSize(), axis);
}

} // namespace engine
