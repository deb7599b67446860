#pragma once
// Builds the missions window: the list the panel fills with rows (from the
// row template it is given), and the diamond that flies to the currency bar.
namespace engine {
class GameObject;
}

class MissionPanelBuilder {
public:
    // The window's full-screen root, hidden; its MissionPanel flies diamonds to "targetDiamond".
    static engine::GameObject* Build(engine::GameObject* canvas);

private:
    static engine::GameObject* RowTemplate();
    static engine::GameObject* DiamondTemplate();
};
