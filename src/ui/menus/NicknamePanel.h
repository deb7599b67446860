#pragma once
// The nickname window: the input shows the current nickname each time the
// window opens; OK stores the input trimmed of white space at both ends
// and closes, unless nothing is left (then nothing changes and the window
// stays); close leaves without saving.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIButton;
class UITextInput;
}  // namespace engine

class NicknamePanel : public engine::ComponentOf<NicknamePanel> {
public:
    engine::Ref<engine::UIButton> closeBtn;
    engine::Ref<engine::UITextInput> nicknameTxt;
    engine::Ref<engine::UIButton> OkBtn;

    void OnStart() override;
    void OnEnable() override;

    void OnOkClick();
    void OnCloseClick();

    static std::string Trim(std::string_view text);
};
