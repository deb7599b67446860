/*
 * Renders real frames into a hidden window and checks the UI by reading pixels back. The fixture
 * opens the window, starts an engine with a render module and a black camera, and adds a canvas.
 * Frame draws the scene, then the UI over it, and returns the image, which At samples in canvas
 * units. Two tests go beyond colours: one feeds text through the SDL event queue into a focused
 * field, the other checks that an unchanged frame is not drawn again.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/GlUnderEmulation.h"

namespace engine::test {
namespace {

// A 270 x 480 offscreen window (half the reference size, so the canvas
// scale is 0.5) over a black 3D clear. Skips when no GL context can be made.
class UIRenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 480;

    void SetUp() override {
        WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        options.allowOffscreen = true;
        options.vsync = false;
        KESTROVA_SKIP_GL_UNDER_EMULATION();
        std::string error;
        m_window = Window::Open(options, &error);
        // Skipping returns from SetUp with m_engine still null; TearDown runs all the same, and
        // resetting an empty pointer does nothing.
        if (!m_window) GTEST_SKIP() << "no GL context: " << error;
        m_engine = std::make_unique<Engine>();
        m_render = m_engine->AddModule<RenderModule>(*m_window);
        ASSERT_TRUE(m_render->Init(&error)) << error;
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag(Camera::MAIN_TAG);
        camera->AddComponent<Camera>()->clearColour = Vec4(0, 0, 0, 1);
        m_canvas = &ui::CreateCanvas("Canvas", CanvasMode::Screen)->Object();
    }
    // The render module was built on the window, so the engine has to go while the window still
    // exists. The member order, window before engine, gives the same sequence on destruction.
    void TearDown() override { m_engine.reset(); }

    // Draws the 3D scene and the UI, and reads the frame back before it is presented.
    Image Frame() {
        m_render->Render();
        UIModule::Get().Render();
        // Has to come before Swap, since the contents of the back buffer are undefined after a
        // swap.
        Image image = m_window->ReadFrame();
        m_window->Swap();
        return image;
    }
    // Colour (0..1) at a canvas point (canvas units from the bottom-left).
    static Vec3 At(const Image& image, Vec2 canvas) {
        const int x = static_cast<int>(canvas.x * 0.5f);
        // Image rows count from the top and canvas units from the bottom, hence the flip. The
        // point (270, 480) reads column 135, row 479 - 240 = 239. A y of 960 would give row -1, so
        // points must stay below the canvas height.
        const int y = HEIGHT - 1 - static_cast<int>(canvas.y * 0.5f);
        const std::uint8_t* p = image.At(x, y);
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    static void ExpectColour(Vec3 actual, Vec3 expected, const char* where) {
        // The tolerance of 0.04 is about 10 steps of an 8-bit channel, enough for rounding and
        // slight blending.
        EXPECT_NEAR(actual.r, expected.r, 0.04f) << where;
        EXPECT_NEAR(actual.g, expected.g, 0.04f) << where;
        EXPECT_NEAR(actual.b, expected.b, 0.04f) << where;
    }

    std::unique_ptr<Window> m_window;
    std::unique_ptr<Engine> m_engine;
    RenderModule* m_render = nullptr;
    GameObject* m_canvas = nullptr;
};

TEST_F(UIRenderTest, ButtonTextAndFillShowOverTheSceneInOneDrawCall) {
    // A rounded red button at the centre; a white, red-outlined "HI" above it;
    // a green bar below it, half filled from the left.
    UIImage* button = ui::CreateImage(m_canvas, "Button", Vec2(200, 100), Vec4(1, 0, 0, 1), 24);
    UIText* text = ui::CreateText(m_canvas, "Title", "HI", 120, Vec2(300, 160), Vec4(1));
    text->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, 250));
    text->outlineWidth = 8;
    text->outlineColour = Vec4(1, 0, 0, 1);
    UIImage* bar = ui::CreateImage(m_canvas, "Bar", Vec2(200, 40), Vec4(0, 1, 0, 1));
    bar->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, -200));
    // The bar spans x 170 to 370, so half filled it ends at 270; the samples at 220 and 320 lie in
    // the middle of each half.
    bar->fillMethod = UIFillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    (void)button;

    const Image frame = Frame();
    ExpectColour(At(frame, Vec2(270, 480)), Vec3(1, 0, 0), "button centre");
    // The corner of radius 24 is centred on (194, 454). This point is about 14 units from that
    // centre and so inside; the next one, at (172, 432), is about 31 units away and so outside.
    ExpectColour(At(frame, Vec2(182, 446)), Vec3(1, 0, 0), "inside the button near its corner");
    ExpectColour(At(frame, Vec2(172, 432)), Vec3(0, 0, 0), "the rounded corner is cut away");
    ExpectColour(At(frame, Vec2(120, 480)), Vec3(0, 0, 0), "beside the button");
    ExpectColour(At(frame, Vec2(220, 280)), Vec3(0, 1, 0), "the filled half of the bar");
    ExpectColour(At(frame, Vec2(320, 280)), Vec3(0, 0, 0), "the empty half of the bar");

    // The text box: white face pixels, red outline pixels, nothing else but black.
    int white = 0, red = 0, other = 0;
    // Steps of 2 canvas units are one pixel at scale 0.5, so the counts below are counts of
    // pixels. The range stays 10 units inside the 300 x 160 text box centred on (270, 730).
    for (int y = 660; y < 800; y += 2) {
        for (int x = 130; x < 410; x += 2) {
            const Vec3 c = At(frame, Vec2(x, y));
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            else if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) ++red;
            else if (c.g > 0.1f || c.b > 0.1f) ++other;  // neither face, outline nor their blend with black
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_GT(red, 100);
    // Pink pixels between face and outline count as other and are expected in small numbers. A
    // face blending straight into the black background would add greys and push the count up.
    EXPECT_LT(other, white / 2) << "edges blend the face into the outline only";
    // A rounded image, outlined text and a partly filled bar must all fit in one batch.
    EXPECT_EQ(UIModule::Get().LastDrawStats().drawCalls, 1);
}

// A picture from RGBA rows, top row first.
std::shared_ptr<const UIPicture> Picture(int width, int height, const std::vector<Vec3>& texels) {
    Image image;
    image.width = width;
    image.height = height;
    for (const Vec3& t : texels) {
        // Channels are expected in 0..1, as the cast truncates and does not clamp. The caller has
        // to pass exactly width x height texels; nothing here checks it.
        for (int k = 0; k < 3; ++k) image.rgba.push_back(static_cast<std::uint8_t>(t[k] * 255.0f));
        image.rgba.push_back(255);
    }
    return UIPicture::FromImage(std::move(image));
}

TEST_F(UIRenderTest, PicturesShowUprightAndSlicedBordersKeepTheirSize) {
    const Vec3 R(1, 0, 0), G(0, 1, 0), B(0, 0, 1), W(1, 1, 1);
    UIImage* simple = ui::CreateImage(m_canvas, "Simple", Vec2(200, 200), Vec4(1));
    simple->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, 200));
    // Each texel covers 100 x 100 units, and the samples below sit on texel centres, where
    // filtering cannot mix in a neighbour.
    simple->SetPicture(Picture(2, 2, {R, G, B, W}));
    // Corners red, edges green, middle blue, each two texels; borders shown 20 units wide.
    UIImage* sliced = ui::CreateImage(m_canvas, "Sliced", Vec2(400, 160), Vec4(1));
    sliced->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0, -200));
    std::vector<Vec3> texels;
    for (const char* row : {"RRGGRR", "RRGGRR", "GGBBGG", "GGBBGG", "RRGGRR", "RRGGRR"}) {
        for (const char* c = row; *c; ++c) texels.push_back(*c == 'R' ? R : *c == 'G' ? G : B);
    }
    sliced->SetPicture(Picture(6, 6, texels));
    sliced->type = UIImageType::Sliced;
    // Borders of 2 texels at 0.1 texels per unit come out 2 / 0.1 = 20 units wide. The image spans
    // (70, 200) to (470, 360), so the samples at (80, 210) and (455, 350) both fall within a
    // corner.
    sliced->slice = Vec4(2);
    sliced->pixelsPerUnit = 0.1f;

    const Image frame = Frame();
    ExpectColour(At(frame, Vec2(220, 730)), R, "picture top-left");
    ExpectColour(At(frame, Vec2(320, 730)), G, "picture top-right");
    ExpectColour(At(frame, Vec2(220, 630)), B, "picture bottom-left");
    ExpectColour(At(frame, Vec2(320, 630)), W, "picture bottom-right");
    ExpectColour(At(frame, Vec2(80, 210)), R, "sliced corner, 10 units in");
    ExpectColour(At(frame, Vec2(270, 210)), G, "sliced bottom edge");
    ExpectColour(At(frame, Vec2(80, 280)), G, "sliced left edge");
    ExpectColour(At(frame, Vec2(270, 280)), B, "sliced middle");
    ExpectColour(At(frame, Vec2(455, 350)), R, "sliced top-right corner");
}

TEST_F(UIRenderTest, TypedTextFromTheDeviceReachesTheFocusedField) {
    UITextInput* input = ui::CreateTextInput(m_canvas, "Name", Vec2(300, 60), "Name", 10);
    input->Focus();
    UIModule::Get().SampleInput();  // hooks the device's text events
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The last character takes two bytes in UTF-8. The single backspace pushed after it must
    // remove both, or a broken byte would stay behind Ace.
    std::strcpy(e.text.text, "Ace\xC3\xA9");
    SDL_PushEvent(&e);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&back);
    UIModule::Get().SampleInput();
    EXPECT_EQ(input->Text(), "Ace");
    // Empties the SDL queue, which is shared by the whole process, so no leftover event reaches a
    // later test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(UIRenderTest, AStillInterfaceRestsAndAChangedTextDrawsItAgain) {
    UIText* text = ui::CreateText(m_canvas, "Title", "HI", 120, Vec2(300, 160), Vec4(1));
    m_render->SetRestWhenUnchanged(true);
    m_engine->RunFrame(1.0f / 60.0f);
    // The first frame has to draw; the second finds nothing changed and can rest.
    m_engine->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(m_render->RestedThisFrame());
    text->SetText("HO");
    // Runs the frame by hand in place of RunFrame, so the state can be checked between the scene
    // pass and the UI pass. The Swap further down completes it.
    m_render->Render();
    ASSERT_TRUE(m_render->DrawingThisFrame()) << "the interface is part of the frame's signature";
    UIModule::Get().Render();
    // Two quads are the two letters of the new text, one each.
    EXPECT_EQ(UIModule::Get().LastDrawStats().quads, 2) << "the list built for the signature is the one drawn";
    m_window->Swap();
    // The changed text has been drawn once by now, so the interface must settle and rest again.
    m_engine->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(m_render->RestedThisFrame());
}

}  // namespace
}  // namespace engine::test
