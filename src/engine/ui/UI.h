#pragma once
// The user-interface toolkit in one include, and a map of it.
//
// A UI is a tree of scene objects under a Canvas. Every element carries a
// UIElement (anchors, pivot, anchored position, size; the Transform mirrors
// it, so Transform tweens move elements too) and at most a few of:
//
//   drawing      UIImage (colour, picture, fills, rounded/sliced/ring looks,
//                outline, gradient, shadow), UIText (distance-field text with
//                outline and shadow, wrapping, shrink to fit, rich text)
//   controls     UIButton, UIToggle, UITextInput, UIScrollView, UIPointerArea
//   structure    UILayoutGroup (rows and columns), UIGroup (subtree opacity
//                and interactivity), UIClip (clips a subtree to its rectangle)
//   placement    UIWorldFollow (keeps an element over a 3D point); a
//                world-anchored Canvas stands at its object in the world
//
// UIModule runs it all each frame (layout, pointer routing, text entry,
// batched drawing); UIFactory builds the usual elements in code; UITween
// animates fills, opacity, positions, sizes and scrolling.
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIPointerArea.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITween.h"
#include "engine/ui/UIWorldFollow.h"
