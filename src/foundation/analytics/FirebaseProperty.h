#pragma once
// A user property set before the analytics service was ready.

#include <string>

namespace RerozevavFoundation::Firebase {

class FirebaseProperty {
public:
    FirebaseProperty(std::string name, std::string value)
        : _name(std::move(name)), _value(std::move(value)) {}

    const std::string& Name() const { return _name; }
    const std::string& Value() const { return _value; }

private:
    std::string _name;
    std::string _value;
};

} // namespace RerozevavFoundation::Firebase
