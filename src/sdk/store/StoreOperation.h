#pragma once
// A request to the store that completes later, on the store's own thread; a sequence waits for it
// with engine::Wait::Async and then reads the outcome on the main thread.

#include "engine/core/Sequence.h"
#include "sdk/store/AppUpdateInfo.h"

#include <atomic>
#include <utility>
#include <variant>

namespace sdk {

enum class StoreUpdateError {
    None,
    ApiNotAvailable,   // the store's update service is not available on this device
    StoreNotFound,     // the store app is not installed
    InternalError,     // the store could not be reached
    InvalidRequest,    // the update information was used before, or came from no query
    UpdateUnavailable, // there is no update to start
    UpdateNotAllowed,  // the store does not allow this kind of update now
    UserCanceled,
    UpdateFailed,
};

const char* StoreUpdateErrorName(StoreUpdateError error);

template <typename T> class StoreOperation final : public engine::AsyncOperation {
public:
    bool IsDone() const override { return _done.load(std::memory_order_acquire); }
    bool IsSuccessful() const { return IsDone() && _error == StoreUpdateError::None; }
    StoreUpdateError Error() const { return IsDone() ? _error : StoreUpdateError::None; }
    // The answer; meaningful once the operation succeeded.
    const T& Result() const { return _value; }

    // The store's side; each operation ends once.
    void Complete(T value) {
        _value = std::move(value);
        _done.store(true, std::memory_order_release);
    }
    void Fail(StoreUpdateError error) {
        _error = error;
        _done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> _done{false};
    T _value{};
    StoreUpdateError _error = StoreUpdateError::None;
};

using AppUpdateInfoOperation = StoreOperation<AppUpdateInfo>;
// Never ends well: an accepted immediate update replaces the running app.
using AppUpdateOperation = StoreOperation<std::monostate>;

} // namespace sdk
