#pragma once
// Builds the nickname window: the name field and the OK button under it.
namespace engine {
class GameObject;
}

class NicknamePanelBuilder {
public:
    static engine::GameObject* Build(engine::GameObject* canvas);
};
