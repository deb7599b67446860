#pragma once
// Cloning for UI components that derive from an abstract UI base
// (UIGraphic, UIPointerTarget) rather than straight from Component:
// ComponentOf<T> cannot be combined with a second Component base, so this
// gives the same copy-constructor cloning on top of any base.
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

template <class T, class Base>
class UIComponentOf : public Base {
public:
    static_assert(std::is_base_of_v<Component, Base>, "UIComponentOf needs a Component base");
    std::shared_ptr<Component> Clone() const override { return Component::Make<T>(static_cast<const T&>(*this)); }
    std::size_t CloneBlockSize() const override {
        static const std::size_t size = BlockPool::SharedBlockSize<T>(static_cast<const T&>(*this));
        return size;
    }
};

}  // namespace engine
