/*
 * Writes two consecutive level numbers on the pins and switches the alert on when the row's kind
 * asks for it.
 */
#include "race/LevelLoadingRoad.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "progression/LevelTpl.h"
#include "progression/LevelKind.h"
#include "progression/UserModel.h"

void LevelLoadingRoad::SetData(const LevelTplData& levelTpl) {
    const int level = UserModel::Instance().CurrentLevel();
    // A stored level of 4 shows 5 here and 6 on the other pin.
    if (pin1) pin1->SetText(std::to_string(level + 1));
    if (pin2) pin2->SetText(std::to_string(level + 2));
    if (LevelKind::Of(levelTpl).loadingChaseAlert && chaseAlertEff) chaseAlertEff->SetActive(true);
}
