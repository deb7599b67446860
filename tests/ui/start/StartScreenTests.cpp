/*
 * Calls the login callback directly with success and with failure, and checks that both enter the
 * game and open the main scene while only success sets the social login flags.
 */
#include "ui/menus/MenuFixture.h"

#include "ui/start/StartSceneUI.h"

using namespace menus_test;

TEST_F(MenuTest, FirstSuccessfulLoginSetsBothFlagsAndOpensTheGarage) {
    m_engine.Scenes().LoadNow("Empty");
    StartSceneUI::OnLoginResult(true);
    EXPECT_TRUE(UserModel::Instance().SocialLogined);
    EXPECT_TRUE(UserModel::Instance().IsSocialLoginRewarded());
    EXPECT_TRUE(UserModel::Instance().HasEnteredGame());
    // The flags are read straight after the callback, the active scene only after this short run.
    Run(0.05f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameManager::MAIN_SCENE);
}

TEST_F(MenuTest, FailedLoginStillEntersTheGarage) {
    m_engine.Scenes().LoadNow("Empty");
    StartSceneUI::OnLoginResult(false);
    EXPECT_FALSE(UserModel::Instance().SocialLogined);
    EXPECT_FALSE(UserModel::Instance().IsSocialLoginRewarded());
    EXPECT_TRUE(UserModel::Instance().HasEnteredGame());
    Run(0.05f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GameManager::MAIN_SCENE);
}
