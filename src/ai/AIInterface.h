#pragma once
// The per-frame decision step of a car's AI; the car calls it once per rendered frame.
class AIInterface {
public:
    virtual ~AIInterface() = default;
    virtual void Update() = 0;
};
