/*
 * Keeps one stored value in step with the pointer, with calls from code and with what is shown on
 * screen. Presses and drags run through SetFromPointer and SetNormalizedValue to SetValue, and
 * from there into Set, which clamps, stores, redraws and then notifies; the setters for the limits
 * and for whole numbers enter at Set too. OnCreate clamps the authored value without an event, and
 * OnEnable draws it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

#include <cmath>

namespace engine {

void Slider::Register(Registry& r) {
    ENGINE_ENUM(r, SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
    ENGINE_COMPONENT(r, Slider)
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler")
        .Implements("IDragHandler");
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    _value = Clamp(_value); // authored values obey the limits too, silently
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // NaN has to be replaced first: it compares false with everything, so it would pass the limits
    // and count as a change in Set every time.
    if (std::isnan(v)) v = _minValue;
    // The limits may be authored in either order; 10 and 0 clamp the same way as 0 and 10.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    // Compared after clamping, so dragging on past an end raises no further events. With whole
    // numbers, 3.2 and then 3.4 both become 3 and only the first can notify.
    if (clamped == _value) return;
    _value = clamped;
    // The value and the visuals are updated before the listeners run, so a listener that reads
    // Value() gets the new one.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    // Set returns early when the value itself stays the same, but its place between the limits
    // still moves: 5 in 0..10 sits at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) {
    // With limits 10 and 20, 0.25 gives 12.5, which SetValue turns into 13 when whole numbers are
    // on.
    SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(t)));
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->Owner().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(t);
        } else {
            // Only the anchors along the slider's axis are written; the other axis keeps what was
            // authored. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
            Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
            ui::Set(min, axis, Reversed() ? 1.0f - t : 0.0f);
            ui::Set(max, axis, Reversed() ? 1.0f : t);
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(ui::With(handle->AnchorMin(), axis, at), ui::With(handle->AnchorMax(), axis, at));
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // The track is the parent of the handle or of the fill (their area), else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->ParentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->ParentRect();
    if (!track) track = GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenToLocalPoint(data.position, local)) return;
    Rect r = track->LocalRect();
    float size = ui::Get(r.Size(), Axis());
    if (size <= 0.0f) return;
    // Subtracting the rect's own origin makes this independent of where local zero lies: with x
    // from -50 and a width of 200, local 0 gives 0.25, or 0.75 when reversed. Points beyond the
    // track fall outside 0..1 and are clamped by SetNormalizedValue.
    float t = (ui::Get(local, Axis()) - ui::Get(Vec2{r.x, r.y}, Axis())) / size;
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each drag event, so a slider that becomes non-interactable in the middle of a
    // drag stops following the pointer.
    if (IsInteractable()) SetFromPointer(data);
}

} // namespace engine
