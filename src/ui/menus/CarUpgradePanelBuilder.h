#pragma once
// Builds the upgrade panel: a column of the car's name and one row per
// property (speed, handling, armour). A row holds an icon, its caption, the
// four layered bars, the price and the "+", advertisement or max flag at
// its right end. The panel's height follows its rows.
#include <string>

#include "engine/core/Math.h"
#include "progression/CarPorpertyType.h"
#include "progression/CarTpl.h"
#include "ui/theme/IconKind.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine
class CarUpgradeItem;

class CarUpgradePanelBuilder {
public:
    static constexpr float ROW_HEIGHT = 58.0f;

    // The panel, under `column` (a vertical layout group that sizes its width).
    static engine::GameObject* Build(engine::GameObject* column);

private:
    static CarUpgradeItem* Row(engine::GameObject* panel, const std::string& name, const std::string& label,
                               IconKind icon, CarPorpertyType type, int startValue);
    static void Bars(engine::GameObject* row, CarUpgradeItem* item);
    static engine::UIImage* Bar(engine::GameObject* parent, const std::string& name, const engine::Vec4& top,
                                const engine::Vec4& bottom);
    static void RightEnd(engine::GameObject* row, CarUpgradeItem* item);
    // The lowest level-0 value of a property over all cars, less a margin,
    // so every car's bar starts with a visible stretch.
    static int StartValueOf(float CarTplData::*base);
};
