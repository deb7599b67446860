/*
 * Raises the click event through one shared check, whether a pointer or code does the clicking.
 */
#include "engine/ui/UIButton.h"

namespace engine {

void UIButton::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void UIButton::OnClicked(const UIPointerEvent&) { Click(); }

}  // namespace engine
