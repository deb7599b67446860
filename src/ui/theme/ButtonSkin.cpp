/*
 * Paints a skin's two colours onto an image as a gradient.
 */
#include "ui/theme/ButtonSkin.h"

#include "engine/ui/UIImage.h"

void ButtonSkin::ApplyTo(engine::UIImage& image) const {
    image.colour = top;
    image.gradient = true;
    image.gradientBottom = bottom;
}
