#pragma once
// A handle to a Java class found through the platform bridge, kept by callers so the class is looked
// up once.

#include <optional>
#include <string>
#include <utility>

namespace sdk {

class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    // The class's static boolean method called without arguments; none, with an error, when the
    // class has no such method.
    std::optional<bool> CallStaticBool(const std::string& methodName) const;

private:
    std::string _name;
};

} // namespace sdk
