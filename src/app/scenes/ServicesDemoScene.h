#pragma once
// "ServicesDemo": the platform services at a glance. Buttons ask for a
// rewarded ad ("rewardedBtn"), an interstitial ("interstitialBtn"), a toast
// ("toastBtn") and the "noNet" dialog ("noNetBtn"); by itself the scene also
// plays them in turn: a rewarded ad at 2.5 s, an interstitial at 10 s, a
// toast with the waiting indicator at 18 s and the "noNet" dialog at 22 s
// (game time). Run it with --ads simulated to see the ad cards.
void RegisterServicesDemoScene();
