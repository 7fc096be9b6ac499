#pragma once
// Programmer errors: a broken rule of the engine logs where and why, then aborts. On in every build
// type (NDEBUG does not turn it off); configure with -DWEBROPE_ENABLE_ASSERT=OFF to compile it out.
//
//   ENGINE_ASSERT(p, "dereferenced an empty Ref");
//   ENGINE_ASSERT(base, Log::Join("register ", name, "'s base type first"));  // built only on failure

#include <string_view>

#ifndef WEBROPE_ENABLE_ASSERT
#define WEBROPE_ENABLE_ASSERT 1
#endif

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, std::string_view message);
} // namespace engine::detail

#if WEBROPE_ENABLE_ASSERT
#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) [[unlikely]]                                                                       \
            ::engine::detail::AssertFailed(__FILE__, __LINE__, #condition, (message));                       \
    } while (false)
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
