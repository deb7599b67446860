#pragma once
// Base of the plain services reached through a static Instance (the models,
// the dispatcher, the resource cache). The instance is made on first access
// with T's argument-less constructor and lives until the process ends. The
// executable makes the game's singletons at start-up, in order, in one place
// (app/Singletons.cpp); a new service is added there.
#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instacne) instacne = std::make_unique<T>();
        return *instacne;
    }
    static bool HasInstance() { return instacne != nullptr; }
    // Drops the instance so the next access makes a fresh one. For tests and
    // tools only: the game never releases its singletons.
    static void DestroyInstance() { instacne.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instacne;  // the name is kept as the saved design spells it
};
