#pragma once
// The seam between the profile store and a platform whose files live in
// memory. In the browser the profile folder is a mount the page copies to
// the browser's lasting storage (IndexedDB): after a commit the page is told,
// and it writes the folder back within a second, and again when the page is
// hidden. On the desktop the file is on disk already and nothing happens.
namespace engine::StoreSync {

// The default profile folder in the browser: the mount the page keeps.
inline constexpr const char* BROWSER_PROFILE_FOLDER = "/profile";

// Called by the store after each committed transaction; cheap and never blocking.
void Committed();

}  // namespace engine::StoreSync
