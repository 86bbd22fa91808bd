#pragma once

#include <array>
#include <string>

namespace vorlen {

// What the application object is built from: the program's name alone. The program takes no
// options, and Qt's own (-stylesheet, -reverse, -platform...) would change it from outside.
// Lives as long as the application object, which keeps what it is given.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv)
        : _name(argc > 0 && argv && argv[0] ? argv[0] : "vorlen") {
        _values[0] = _name.data();
    }
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    int& count() { return _count; }
    char** values() { return _values.data(); }

private:
    std::string _name;
    int _count = 1;
    std::array<char*, 2> _values{};
};

}  // namespace vorlen
