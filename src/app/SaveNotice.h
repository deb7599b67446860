#pragma once
// Tells the player in the window, once, that progress is not being saved:
// the profile store refused a write (a full disk) or can only be read. The
// notice is the services' toast; a refusal before the toast exists (while
// the profile loads at start-up) is shown as soon as it does (Flush).
#include <memory>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
}

class SaveNotice {
public:
    static constexpr const char* PREFIX = "Progress is not being saved: ";
    static constexpr const char* READ_ONLY_REASON = "the profile can only be read";

    // Listens to `store`'s refused writes; a read-only store is told at once.
    static std::shared_ptr<SaveNotice> Watch(engine::KeyValueStore& store);
    // Shows a notice that is waiting for the toast.
    void Flush();

private:
    void Tell(const std::string& reason);

    std::optional<std::string> m_pending;
    bool m_told = false;
};
