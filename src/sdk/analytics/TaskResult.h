#pragma once
// How an asynchronous call of a stand-in service ended.

#include <string>

namespace sdk {

struct TaskResult {
    bool succeeded = true;
    std::string error; // empty on success

    static TaskResult Success() { return {}; }
    static TaskResult Failure(std::string error) { return {false, std::move(error)}; }
};

} // namespace sdk
