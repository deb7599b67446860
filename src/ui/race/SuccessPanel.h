#pragma once
// The panel of a won race: it shows the race's result (race/RaceResult.h)
// and calls its operations. It counts the race's diamonds up, on a chase
// level shows them doubled for escaping the police (typing its caption in
// and counting up again), and offers a rewarded advertisement that doubles
// diamonds and cards once more (once: the button goes after its result).
// Collect has the result pay itself, then counts the numbers down and, after
// an interstitial, returns to the garage. The garage button leaves without
// paying, after asking ("Leave without your N diamonds?", stayBtn and
// forfeitBtn): the result is forfeited as the garage loads.
//
// Above the count-up it shows the stars the race earned (a "NEW" mark on
// those won for the first time) and where the diamonds came from.
//
// Buttons stay off while a number counts or an advertisement is pending, and
// for good once the result is collected.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class RaceResult;
class RaceView;

class SuccessPanel : public engine::ComponentOf<SuccessPanel> {
public:
    static constexpr float COUNT_TIME = 0.6f;
    static constexpr float TYPE_TIME = 0.3f;
    static constexpr float ESCAPE_DELAY = 0.3f;

    engine::Ref<engine::UIText> diamondTxt;
    engine::Ref<engine::GameObject> doubleRewardBtn;  // carries a button
    engine::Ref<engine::UIButton> collectBtn;
    engine::Ref<engine::UIButton> menuBtn;
    engine::Ref<engine::UIText> escapeDoubleTips;  // its text is the caption, typed in on chase levels
    engine::Ref<engine::GameObject> cardRewardItem;
    engine::Ref<engine::UIText> cardRewardTxt;
    std::string escapeDoubleTxtContent;

    static constexpr std::size_t BREAKDOWN_LINES = 8;
    struct BreakdownLine {
        engine::Ref<engine::GameObject> root;  // in a row of two; the row goes when both are hidden
        engine::Ref<engine::UIText> label;
        engine::Ref<engine::UIText> value;
    };
    std::array<engine::Ref<engine::UIImage>, 3> stars;
    std::array<engine::Ref<engine::GameObject>, 3> newStarMarks;
    std::vector<BreakdownLine> breakdown;
    engine::Ref<engine::GameObject> forfeitConfirm;
    engine::Ref<engine::UIText> forfeitTxt;
    engine::Ref<engine::UIButton> stayBtn;
    engine::Ref<engine::UIButton> forfeitBtn;

    // Once, when created: binds the buttons.
    void OnCreate() override;
    // Each time it is shown: takes the end-of-race reward and counts it up.
    void OnEnable() override;

    void OnDoubleClick();
    void OnCollectionClick();
    void OnMenuClick();
    // The forfeit question's answers.
    void OnStayClick();
    void OnForfeitClick();
    void OnAdRewardResult(const std::string& placementName, int callbackType, bool rewarded);
    void OnMenuAdResult(const std::string& placementName, int callbackType);
    void SetButtonsState(bool enable);

    int DiamondCount() const { return m_diamondCount; }
    int CardCount() const { return m_cardCount; }

private:
    void CountDiamonds(int to, std::function<void()> done = nullptr);
    bool ShowsCards() const;
    void ShowStars();
    void ShowBreakdown();
    void CountCards(int to);
    void ShowDiamonds(int value);
    void EscapeDouble();
    void LeaveAfterInterstitial();
    engine::UIButton* DoubleButton() const;

    int m_diamondCount = 0;
    int m_cardCount = 0;
    RaceView* m_game = nullptr;
    RaceResult* m_result = nullptr;  // the race's, valid while the race scene lives
    engine::Tween m_diamondTween;
    engine::Tween m_cardTween;
    engine::Tween m_typeTween;
};
