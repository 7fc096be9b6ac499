#pragma once
// The desktop's way to show a web address: xdg-open, started directly with an argument vector (never
// through a shell), so nothing in the address is read as a command. The caller checks the address.

#include <string>

namespace engine {

class SystemBrowser {
public:
    // False, with an error in the log, when xdg-open could not be started. Does not wait for it.
    static bool Open(const std::string& url);
};

} // namespace engine
