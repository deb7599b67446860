/*
 * Builds the objects of one list entry and wires them to a CarItem that sits on the entry's own
 * button. Build takes the button's image as the background, sets the colours, then adds picture,
 * name, lock group and selection marks in that order, so that the cover comes after what it
 * covers. The info is read for its ID and name and not passed on to the item: SetCarInfo has to be
 * called later, and until then lock group, frame and tick stay as built and clicks do nothing.
 */
#include "ui/menus/CarItemBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "foundation/ResManager.h"
#include "progression/CarInfo.h"
#include "ui/menus/CarItem.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonSkin.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

const Vec2 ENTRY{104.0f, 124.0f};
constexpr float RADIUS = 18.0f;
constexpr float PICTURE_HEIGHT = 70.0f;
constexpr float PICTURE_TOP = 10.0f;
constexpr float SIGN_Y = -44.0f;   // the lock's (and a missing picture's) middle from the top edge
constexpr float NAME_HEIGHT = 22.0f;
// The 30 units under the name hold the price pill, 26 high, with 4 to spare for its gap to the
// edge.
constexpr float NAME_BOTTOM = 30.0f;
constexpr float LOCK = 34.0f;
constexpr float PLACEHOLDER = 44.0f;
constexpr float PRICE_HEIGHT = 26.0f;
constexpr float PRICE_GEM = 18.0f;
constexpr float PRICE_GEM_X = 14.0f;
constexpr float FRAME_WIDTH = 4.0f;
constexpr float TICK = 28.0f;
constexpr float TICK_INSET = 10.0f;  // the tick's middle from the top right corner

}  // namespace

void CarItemBuilder::Picture(GameObject* o, CarItem* item, int carId) {
    UIImage* picture = ui::CreateImage(o, "CarImg", Vec2(ENTRY.x - Spacing::TIGHT, PICTURE_HEIGHT), Palette::TEXT);
    picture->catchesPointer = false;
    picture->preserveAspect = true;
    Anchoring::Place(picture, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -PICTURE_TOP));
    // Car 3 loads "CarImgs/carImg3". Without a picture the image is switched off but kept, so
    // CarImg still refers to an object, and a 44 unit icon stands in its place, from 22 to 66
    // below the top edge.
    if (auto p = ResManager::Instance().LoadResource<UIPicture>("CarImgs/carImg" + std::to_string(carId))) {
        picture->SetPicture(p);
    } else {
        picture->Object().SetActive(false);
        Anchoring::Place(Icons::Create(o, "Icon", IconKind::Speed, PLACEHOLDER, Palette::TEXT_DIM), Vec2(0.5f, 1.0f),
                         Vec2(0.5f), Vec2(0.0f, SIGN_Y));
    }
    item->CarImg = picture;
}

void CarItemBuilder::LockGroup(GameObject* o, CarItem* item) {
    UIElement* group = ui::CreateRect(o, "LockGroup", ENTRY);
    group->StretchToParent();
    GameObject* g = &group->Object();
    // The cover is an object of its own inside the group, so CarItem::UpdateView can take it off
    // an affordable car while lock and price stay.
    UIImage* cover = ui::CreateImage(g, "LockCover", Vec2(0.0f), Palette::LOCK_COVER, RADIUS);
    cover->catchesPointer = false;
    cover->GetComponent<UIElement>()->StretchToParent();
    item->LockCover = &cover->Object();
    UIImage* lock = Icons::Create(g, "Icon", IconKind::Lock, LOCK);
    Anchoring::Place(lock, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, SIGN_Y));
    item->LockSignImg = lock;
    UIImage* pill = ui::CreateImage(g, "Price", Vec2(ENTRY.x - Spacing::EDGE, PRICE_HEIGHT), Palette::PANEL_INSET, PRICE_HEIGHT * 0.5f);
    pill->catchesPointer = false;
    Anchoring::Place(pill, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, Spacing::HAIRLINE));
    Anchoring::Place(Icons::Create(&pill->Object(), "Icon", IconKind::Diamond, PRICE_GEM), Vec2(0.0f, 0.5f), Vec2(0.5f),
                     Vec2(PRICE_GEM_X, 0.0f));
    // Placed right of the pill's middle to make room for the diamond, which spans 5 to 23 from the
    // pill's left edge (14 less and plus 9).
    UIText* price = TextBuilder::Caption(&pill->Object(), "PriceTxt", "0", TypeScale::SMALL,
                                         Vec2(ENTRY.x - Spacing::SECTION, PRICE_HEIGHT - 2.0f));
    Anchoring::Place(price, Vec2(0.5f), Vec2(0.5f), Vec2(Spacing::TIGHT, 0.0f));
    item->PriceTxt = price;
    item->LockGroup = g;
}

void CarItemBuilder::Selection(GameObject* o, CarItem* item) {
    // The fill is fully transparent and just the outline shows, so the car stays visible inside
    // the gold border.
    UIImage* frame = ui::CreateImage(o, "SelectedFrame", Vec2(0.0f), Vec4(0.0f), RADIUS);
    frame->catchesPointer = false;
    frame->outlineWidth = FRAME_WIDTH;
    frame->outlineColour = Palette::GOLD;
    frame->GetComponent<UIElement>()->StretchToParent();
    item->SelectedFrame = &frame->Object();
    UIImage* sign = ui::CreateImage(o, "SelectedSign", Vec2(TICK), ButtonSkin::SUCCESS.top, TICK * 0.5f);
    sign->catchesPointer = false;
    sign->outlineWidth = 2.0f;
    sign->outlineColour = Palette::TEXT;
    // The disc's middle is 10 in from the top and right edges and its radius is 14, so it sticks
    // out 4 past both.
    Anchoring::Place(sign, Vec2(1.0f), Vec2(0.5f), Vec2(-TICK_INSET));
    UIText* tick = TextBuilder::Caption(&sign->Object(), "Tick", "\u2713", TypeScale::BODY, Vec2(TICK));
    Anchoring::Place(tick, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    item->SelectedSign = &sign->Object();
}

CarItem* CarItemBuilder::Build(GameObject* list, const CarInfo& info) {
    const int id = info.Tpl().ID;
    UIButton* button = ui::CreateButton(list, "CarItem" + std::to_string(id), "", ENTRY, Palette::TEXT);
    GameObject* o = &button->Object();
    auto* back = button->GetComponent<UIImage>();
    back->cornerRadius = RADIUS;
    // CarItem::UpdateView tells the states apart by one flat background colour; a gradient would
    // mix in a second one.
    back->gradient = false;
    auto* item = o->AddComponent<CarItem>();
    item->BackImg = back;
    item->BackColorNormal = Palette::ENTRY;
    item->BackColorUnlockable = Palette::ENTRY_UNLOCKABLE;
    item->LockSignColorNormal = Palette::LOCK_SIGN;
    item->LockSighColorUnlockable = Palette::GOLD;
    item->PriceTxtColorNormal = Palette::DANGER;  // the balance is short of it
    item->PriceTxtColorUnlockable = Palette::PRICE_UNLOCKABLE;
    button->onClick.AddListener(item, [item] { item->OnClick(); });
    Picture(o, item, id);
    UIText* name = TextBuilder::Caption(o, "Name", info.Tpl().Name, TypeScale::SMALL, Vec2(ENTRY.x - Spacing::TIGHT, NAME_HEIGHT));
    name->autoShrink = true;
    Anchoring::Place(name, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, NAME_BOTTOM));
    LockGroup(o, item);
    Selection(o, item);
    return item;
}
