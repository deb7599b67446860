/*
 * Keeps its object across scene changes and rewrites the percentage label, if set, per call.
 */
#include "race/Loading.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"

void Loading::OnStart() { Object().SetSurvivesSceneLoad(true); }

void Loading::UpdateProgress(int progress) {
    if (ProgressTxt) ProgressTxt->SetText(PREFIX + std::to_string(progress) + " %");
}
