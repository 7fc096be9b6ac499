#pragma once
// A UI callback list with two kinds of entries: listeners added by code (an Event) and bindings
// authored in templates. Invoke calls the authored bindings first, then the listeners. A binding
// without an "argument" receives the event's value when there is one (a slider's new value).
//
//   "onClick": [{"target": {"$ref": "../Popup"}, "component": "Popup", "method": "Close"}]
//   button->onClick.AddListener(this, &Shop::OnBuy);

#include "engine/core/Bindings.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

#include <functional>

namespace engine {

template <typename... Args> class UiEvent {
public:
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

    Event<Args...> listeners;
    Bindings bindings;

    template <typename T> void AddListener(T* object, void (T::*method)(Args...)) {
        listeners.Add(object, method);
    }
    // Returns a token for RemoveListener; with an owner the entry is skipped once it is gone.
    uint64_t AddListener(std::function<void(Args...)> f, const Object* owner = nullptr) {
        return listeners.AddOwned(owner, std::move(f));
    }
    template <typename T> bool RemoveListener(T* object, void (T::*method)(Args...)) {
        return listeners.Remove(object, method);
    }
    bool RemoveListener(uint64_t token) { return listeners.Remove(token); }
    // Code listeners only; the authored bindings stay.
    void RemoveAllListeners() { listeners.Clear(); }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            bindings.Invoke();
        } else if (!bindings.Empty()) {
            Bindings withValue;
            for (Binding b : bindings.Items()) {
                if (b.argument.is_null())
                    b.argument = (FieldCodec<std::remove_cvref_t<Args>>::Write(args), ...);
                withValue.Add(std::move(b));
            }
            withValue.Invoke();
        }
        listeners.Raise(args...);
    }
};

template <typename... Args> struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const Json& v, UiEvent<Args...>& out, ReadContext& ctx) {
        return FieldCodec<Bindings>::Read(v, out.bindings, ctx);
    }
    static Json Write(const UiEvent<Args...>&) { return nullptr; }
};

} // namespace engine
