#pragma once
// The string-keyed event dispatcher. Observers register a callback per event
// name under their own scene object and remove it when they are destroyed.
// Notify delivers to a snapshot of the observers taken before any callback
// runs, in registration order, so callbacks may add or remove observers.
// Every notification is also written to the --events file.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/Singleton.h"

class Dispatcher : public Singleton<Dispatcher> {
public:
    // Payload of the events that carry a number.
    struct Param {
        int intValue = 0;
    };
    // Takes the payload: any object, or nothing (an empty std::any).
    using Callback = std::function<void(const std::any& payload)>;

    Dispatcher();

    static Dispatcher& getInstance() { return Instance(); }

    // A second registration of the same object under the same name is
    // refused with an error line; the first one stays.
    void AddObserver(engine::GameObject* go, const std::string& name, Callback callback);
    void RemoveObserver(engine::GameObject* go, const std::string& name);
    void RemoveAllObserver();
    void Notify(const std::string& name, const std::any& param = {});
    // Empties and releases the table; afterwards registrations are ignored.
    void Teardown();

    // The payload as a Param, or null (with an error line) when it is something else.
    static const Param* AsParam(const std::any& payload);

private:
    struct Observer {
        engine::GameObject* key = nullptr;
        engine::Ref<engine::GameObject> alive;
        Callback callback;
    };
    using ObserverList = std::vector<Observer>;  // registration order

    static void WriteEvent(const std::string& name, const std::any& param);

    std::unique_ptr<std::map<std::string, ObserverList>> m_mapCallback;
};
