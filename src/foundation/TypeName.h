#pragma once
// The unqualified name of a C++ type ("PlayerDrivingAction" for
// ::PlayerDrivingAction or ns::PlayerDrivingAction), for type tags and for
// naming singleton objects.
//
// Read straight from the compiler's mangled name of a class: its last
// length-prefixed name. That is all our types need, and it keeps the C++
// runtime's demangler (55 KB of the browser's download) out of the game.
// A name it does not read (a template, say) is returned as it is mangled:
// still one per type.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

namespace type_name {

// "19PlayerDrivingAction" or "N2ns19PlayerDrivingActionE" -> "PlayerDrivingAction".
inline std::string FromMangled(std::string_view mangled) {
    std::string_view rest = mangled;
    const bool nested = !rest.empty() && rest.front() == 'N';
    if (nested) rest.remove_prefix(1);
    std::string_view last;
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
        std::size_t length = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
            length = length * 10 + static_cast<std::size_t>(rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (length == 0 || length > rest.size()) return std::string(mangled);
        last = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    const bool closed = nested ? rest == "E" : rest.empty();
    return closed && !last.empty() ? std::string(last) : std::string(mangled);
}

}  // namespace type_name

template <class T>
std::string TypeName() {
    return type_name::FromMangled(typeid(T).name());
}
