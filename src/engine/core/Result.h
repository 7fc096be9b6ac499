#pragma once
// The outcome of reading data: a value, or a message that says why there is none, naming the file
// (or other source) and the field. A default-made result holds neither: there was nothing to read,
// as for a file that is plainly missing, which the caller may or may not call an error.
//
//   Result<Json> json = ParseJson(text, "saved \"JsonCharacterDatas\"");
//   if (!json) return Log::Error(json.Error()), ...;
//   Use(*json);

#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why a result holds no value; `return Failure{"file.json: field \"x\" must be a number"};`
struct Failure {
    std::string message;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result() = default;
    Result(T value) : _state(std::in_place_index<1>, std::move(value)) {}
    Result(Failure failure) : _state(std::in_place_index<2>, std::move(failure)) {}

    bool HasValue() const { return _state.index() == 1; }
    bool HasError() const { return _state.index() == 2; }
    // Neither a value nor an error: nothing was there.
    bool IsEmpty() const { return _state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    // Reading the value of a result without one throws (std::bad_variant_access).
    T& Value() & { return std::get<1>(_state); }
    const T& Value() const& { return std::get<1>(_state); }
    T&& Value() && { return std::get<1>(std::move(_state)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // The message of a failed result; empty otherwise.
    const std::string& Error() const {
        static const std::string none;
        return HasError() ? std::get<2>(_state).message : none;
    }

private:
    std::variant<std::monostate, T, Failure> _state;
};

} // namespace engine
