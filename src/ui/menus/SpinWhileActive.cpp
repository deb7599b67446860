/*
 * Each frame compares the Spinner's enabled state with the player's idleness and switches it only
 * when they disagree.
 */
#include "ui/menus/SpinWhileActive.h"

#include "engine/core/GameObject.h"
#include "race/Spinner.h"

void SpinWhileActive::OnStart() { m_spinner = engine::Ref<Spinner>(Object().GetComponent<Spinner>()); }

void SpinWhileActive::OnUpdate() {
    const bool idle = m_idle.Update();
    if (Spinner* s = m_spinner.Get(); s && s->Enabled() == idle) s->SetEnabled(!idle);
}
