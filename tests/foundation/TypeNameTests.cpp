#include "foundation/TypeName.h"

#include <gtest/gtest.h>

#include <map>

class TypeNameGlobal {};
namespace type_name_test {
class InNamespace {};
struct Outer {
    struct Inner {};
};
template <class T>
class Box {};
}  // namespace type_name_test

// Types are named without their namespaces or enclosing classes, as the
// demangler gave them; what the reader does not follow keeps its mangled
// name, so two types never share a tag.
TEST(TypeNameTest, TheUnqualifiedNameOfAClass) {
    EXPECT_EQ(TypeName<TypeNameGlobal>(), "TypeNameGlobal");
    EXPECT_EQ(TypeName<type_name_test::InNamespace>(), "InNamespace");
    EXPECT_EQ(TypeName<type_name_test::Outer::Inner>(), "Inner");
    EXPECT_EQ(TypeName<type_name_test::Box<int>>(), typeid(type_name_test::Box<int>).name());
    EXPECT_NE(TypeName<type_name_test::Box<int>>(), TypeName<type_name_test::Box<char>>());
    const std::map<std::string, std::string> odd = {
        {"", ""}, {"N", "N"}, {"N3abcE", "abc"}, {"N3abc", "N3abc"}, {"9short", "9short"}, {"0x", "0x"}, {"3abcx", "3abcx"},
    };
    for (const auto& [mangled, name] : odd) EXPECT_EQ(type_name::FromMangled(mangled), name) << mangled;
}
