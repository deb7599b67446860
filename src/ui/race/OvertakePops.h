#pragma once
// The pay of each scored overtake, large, over the player car: "+N" with a
// diamond and, on the 2nd and 3rd overtake of a streak's cycle, the combo
// ("Combo x2", "Combo x3"). Each pop then flies to the running total at the
// top (CarPop); a newer overtake sends the one still over the car on its way
// at once, so two never stack, and so does the end of the streak.
//
// Pops show in a race that has the streak sign (general levels), not over
// the start screen's background race.
//
// Lifecycle:
//   OnStart    listens to the race's overtakes, when its level shows them.
//   OnDestroy  stops listening.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Signal.h"
#include "race/OvertakeResult.h"

namespace engine {
class GameObject;
}
class CarPop;
class RaceView;

class OvertakePops : public engine::ComponentOf<OvertakePops> {
public:
    engine::Ref<engine::GameObject> PayPopPrefab;  // a CarPop with "PayTxt", "PopCombo" and its "PopComboTxt"

    void OnStart() override;
    void OnDestroy() override;

    void OnOvertakeHandler(OvertakeResult result, int value);
    // The pop over the car now, if any.
    CarPop* Current() const { return m_current.Get(); }

private:
    void Pop(int value);

    RaceView* m_game = nullptr;
    engine::Ref<CarPop> m_current;
    Signal<OvertakeResult, int>::Connection m_onOvertake;
};
