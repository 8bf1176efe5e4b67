#include "game/scene/SceneStyle.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "game/core/base/Helpers.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizedText.h"
#include "game/ui/FitInParent.h"
#include "game/ui/UiTextFinder.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::Vector2;

std::map<std::string, std::shared_ptr<engine::Sprite>>& SceneStyle::pictures() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> byName;
    return byName;
}

void SceneStyle::LoadPictures() {
    auto& byName = pictures();
    byName.clear();
    // The scene is laid out before the loaders run, so its own pictures are read
    // at once, as a designer's would be.
    for (AssetsBundlesEnum which : {AssetsBundlesEnum::ui, AssetsBundlesEnum::sprites}) {
        auto bundle = engine::AssetBundle::Open(AssetsLoadingHelper::BundlePath(which));
        if (!bundle) continue;
        for (const std::string& name : bundle->GetAllAssetNames()) {
            const engine::AssetBundle::Entry* entry = bundle->FindEntry(name);
            if (!entry || entry->kind != "image" || byName.count(name)) continue;
            // Backgrounds and large sheets are not interface pictures.
            if (entry->hasRect && (entry->rect[2] > 1600 || entry->rect[3] > 1600)) continue;
            if (auto sprite = bundle->LoadAsset<engine::Sprite>(name)) byName[name] = sprite;
        }
    }
}

std::shared_ptr<engine::Sprite> SceneStyle::PictureOrNull(const std::string& name) {
    auto& byName = pictures();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> SceneStyle::Picture(const std::string& name) {
    if (auto sprite = PictureOrNull(name)) return sprite;
    return engine::UiSprites::Get("UISprite");
}

void SceneStyle::RegisterTextFinder() { RegisterUiTextFinder(); }

engine::RectTransform* SceneStyle::Rect(const std::string& name, engine::SceneObject* parent, Vector2 anchorMin,
                                        Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    engine::SceneObject* obj = Helpers::CreateUIObject(name, parent);
    auto* rt = obj->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

engine::RectTransform* SceneStyle::Place(const std::string& name, engine::SceneObject* parent, Vector2 anchor,
                                         Vector2 position, Vector2 size) {
    return Rect(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::RectTransform* SceneStyle::Fill(const std::string& name, engine::SceneObject* parent, float inset) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::Image* SceneStyle::AddImage(engine::SceneObject* obj, const std::string& picture, Color color, bool sliced) {
    return Helpers::AddUIImage(obj, picture.empty() ? nullptr : Picture(picture),
                               sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple, color, true);
}

engine::Image* SceneStyle::Icon(const std::string& name, engine::SceneObject* parent, const std::string& picture,
                                Vector2 anchor, Vector2 position, float side) {
    engine::RectTransform* rt = Place(name, parent, anchor, position, {side, side});
    engine::Image* image = AddImage(rt->sceneObject(), picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Image* SceneStyle::Skin(engine::SceneObject* obj, const std::string& picture, Color color, bool sliced) {
    engine::RectTransform* rt = Fill("Skin", obj);
    return AddImage(rt->sceneObject(), picture, color, sliced);
}

void SceneStyle::DropShadow(engine::SceneObject* obj, float spread, Vector2 offset) {
    engine::RectTransform* rt = Rect("Shadow", obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, offset, {2 * spread, 2 * spread});
    engine::Image* image = AddImage(rt->sceneObject(), "scene_shadow", shadow, true);
    image->raycastTarget = false;
}

engine::Text* SceneStyle::AddText(engine::SceneObject* obj, const std::string& key, const std::string& font, int size,
                                  Color color, int alignment, const std::string& initial) {
    engine::Text* text =
        Helpers::AddUIText(obj, initial, font.empty() ? engine::Fonts::defaultName : font, engine::TextAnchor(alignment),
                           color);
    text->fontSize = size;
    text->raycastTarget = false;
    if (!key.empty()) obj->AddComponent<LocalizedText>()->key = key;
    return text;
}

engine::Text* SceneStyle::ShadowedLabel(const std::string& name, engine::SceneObject* parent, const std::string& key,
                                        int size, Color color, const std::string& shadowSuffix, Vector2 shadowOffset,
                                        const std::string& initial) {
    const int centre = int(engine::TextAnchor::MiddleCenter);
    engine::RectTransform* back = Rect(name + shadowSuffix, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, shadowOffset, {0, 0});
    AddText(back->sceneObject(), key, titleFont, size, outline, centre, initial);
    engine::RectTransform* front = Fill(name, parent);
    return AddText(front->sceneObject(), key, titleFont, size, color, centre, initial);
}

namespace {
// Buttons brighten under the pointer and sink when pressed; the role colour
// stays on the skin.
void SetPressColours(engine::Button* button) {
    button->colors.normalColor = Color::white();
    button->colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1);
    button->colors.selectedColor = Color(1.1f, 1.1f, 1.1f, 1);
    button->colors.pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    button->colors.disabledColor = Color(0.62f, 0.62f, 0.62f, 0.75f);
}
}  // namespace

SceneStyle::ButtonParts SceneStyle::PillButton(const std::string& name, engine::SceneObject* parent, Vector2 anchor,
                                               Vector2 position, Vector2 size, Color role, const std::string& labelKey,
                                               const std::string& iconPicture, int fontSize) {
    ButtonParts parts;
    engine::RectTransform* rt = Place(name, parent, anchor, position, size);
    parts.obj = rt->sceneObject();
    DropShadow(parts.obj, 14, {0, -10});
    parts.skin = Skin(parts.obj, "scene_button", role, true);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    // The face sits above the skin's lip, so labels and icons are lifted a
    // little.
    const float lift = 5;
    float textLeft = 28;
    if (!iconPicture.empty()) {
        const float side = std::min(size.y - 34, 96.0f);
        parts.icon = Icon(name + "Icon", parts.obj, iconPicture, {0, 0.5f}, {24 + side / 2, lift}, side);
        textLeft = 24 + side + 8;
    }
    engine::RectTransform* area = Rect(name + "Label", parts.obj, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                       {(textLeft - 28) / 2, lift}, {-(textLeft + 28), -20});
    parts.label = ShadowedLabel("Text", area->sceneObject(), labelKey, fontSize, Color::white(), "Shadow", {0, -5});
    return parts;
}

SceneStyle::ButtonParts SceneStyle::RoundButton(const std::string& name, engine::SceneObject* parent, Vector2 anchor,
                                                Vector2 position, float side, Color role,
                                                const std::string& iconPicture) {
    ButtonParts parts;
    engine::RectTransform* rt = Place(name, parent, anchor, position, {side, side});
    parts.obj = rt->sceneObject();
    engine::RectTransform* sh = Rect("Shadow", parts.obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -9}, {6, 6});
    engine::Image* shade = AddImage(sh->sceneObject(), "scene_button_round", shadow);
    shade->raycastTarget = false;
    parts.skin = Skin(parts.obj, "scene_button_round", role, false);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    if (!iconPicture.empty())
        parts.icon = Icon(name + "Icon", parts.obj, iconPicture, {0.5f, 0.5f}, {0, 4}, side * 0.58f);
    return parts;
}

SceneStyle::ButtonParts SceneStyle::Tile(const std::string& name, engine::SceneObject* parent, Vector2 position,
                                         Vector2 size, Color role, const std::string& iconPicture,
                                         const std::string& titleKey, const std::string& detailsKey) {
    ButtonParts parts;
    engine::RectTransform* rt = Place(name, parent, {0.5f, 0.5f}, position, size);
    parts.obj = rt->sceneObject();
    DropShadow(parts.obj, 16, {0, -12});
    parts.skin = Skin(parts.obj, "scene_button", role, true);
    parts.button = parts.obj->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.skin;
    SetPressColours(parts.button);
    const float iconSide = std::min(150.0f, size.y * 0.42f);
    parts.icon = Icon(name + "Icon", parts.obj, iconPicture, {0.5f, 1}, {0, -28 - iconSide / 2}, iconSide);
    engine::RectTransform* title =
        Rect(name + "Title", parts.obj, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40 - iconSide}, {-40, 76});
    parts.label = ShadowedLabel("Text", title->sceneObject(), titleKey, 64, Color::white(), "Shadow", {0, -5});
    if (!detailsKey.empty()) {
        engine::RectTransform* details =
            Rect(name + "Details", parts.obj, {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-56, size.y - iconSide - 160});
        AddText(details->sceneObject(), detailsKey, bodyFont, 28, Color(1, 1, 1, 0.96f),
                int(engine::TextAnchor::UpperCenter));
    }
    return parts;
}

SceneStyle::Modal SceneStyle::ModalPanel(const std::string& name, engine::SceneObject* parent, Vector2 cardSize,
                                         const std::string& titleKey, Color titleColor) {
    Modal modal;
    engine::RectTransform* root = Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    modal.root = root->sceneObject();
    AddImage(modal.root, "",
             dim);  // a flat colour that also swallows touches meant for what is behind
    engine::RectTransform* safe = Fill("SafeArea", modal.root);
    safe->sceneObject()->AddComponent<SafeArea>();
    engine::RectTransform* card = Place(name + "Card", safe->sceneObject(), {0.5f, 0.5f}, {0, -16}, cardSize);
    modal.card = card->sceneObject();
    // Tall phones: the card shrinks to fit across, a close button's overhang included. Wide screens keep it whole.
    auto* fit = card->sceneObject()->AddComponent<FitInParent>();
    fit->size = {cardSize.x + 60, cardSize.y};
    fit->margin = 16;
    DropShadow(modal.card, 26, {0, -18});
    Skin(modal.card, "scene_panel", Color::white(), true);
    // The title ribbon straddles the card's top edge.
    const float ribbonWidth = std::min(cardSize.x - 160, 760.0f);
    engine::RectTransform* ribbon = Place(name + "Title", modal.card, {0.5f, 1}, {0, 4}, {ribbonWidth, 112});
    DropShadow(ribbon->sceneObject(), 12, {0, -8});
    Skin(ribbon->sceneObject(), "scene_button", titleColor, true)->raycastTarget = false;
    engine::RectTransform* titleArea =
        Rect("Label", ribbon->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-40, -16});
    ShadowedLabel("Text", titleArea->sceneObject(), titleKey, 72, Color::white(), "Shadow", {0, -6});
    engine::RectTransform* body = Rect(name + "Body", modal.card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -34}, {-80, -148});
    modal.body = body->sceneObject();
    return modal;
}

SceneStyle::ButtonParts SceneStyle::CloseButton(const std::string& name, const Modal& modal) {
    return RoundButton(name, modal.card, {1, 1}, {-26, -26}, 112, danger, "icon_close");
}

SceneStyle::ScrollParts SceneStyle::ScrollView(engine::SceneObject* view, engine::RectTransform* viewport,
                                               engine::RectTransform* content, engine::RectTransform* barRect,
                                               bool horizontal, const std::string& trackPicture,
                                               const std::string& handlePicture, Color handleColor, float handleInset) {
    ScrollParts parts;
    AddImage(barRect->sceneObject(), trackPicture, Color::white(), true);
    engine::RectTransform* sliding = Fill("Sliding Area", barRect->sceneObject(), handleInset);
    engine::RectTransform* handle = Rect("Handle", sliding->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    engine::Image* handleImage = AddImage(handle->sceneObject(), handlePicture, handleColor, true);
    parts.bar = Helpers::AddUIScrollbar(barRect->sceneObject(), handle, handleImage, horizontal);
    parts.scroll = view->AddComponent<engine::ScrollRect>();
    parts.scroll->content = content;
    parts.scroll->viewport = viewport;
    parts.scroll->horizontal = horizontal;
    parts.scroll->vertical = !horizontal;
    (horizontal ? parts.scroll->horizontalScrollbar : parts.scroll->verticalScrollbar) = parts.bar;
    return parts;
}

engine::Image* SceneStyle::PromptSlot(const std::string& name, engine::SceneObject* button) {
    engine::Image* image = Icon(name, button, "", {0, 0}, {8, 8}, 56);
    image->color = Color(1, 1, 1, 0);
    image->sceneObject()->SetActive(false);
    return image;
}

void SceneStyle::ApplyFocusStyle(engine::EventSystem* events) {
    if (!events) return;
    engine::EventSystem::FocusStyle& st = events->focusStyle;
    st.fill = Color(1.0f, 0.87f, 0.24f, 1);
    st.outline = outline;
    st.gap = 7;
    st.width = 20;
    st.outlineWidth = 5;
    st.pulse = 5;
    st.period = 1.1f;
}

engine::SceneObject* SceneStyle::MakeCanvas(const std::string& name, int sortingOrder, engine::SceneObject** root) {
    engine::SceneObject* canvasObj = engine::SceneObject::Create(name);
    canvasObj->DontDestroyOnLoad();
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    if (root) *root = canvasObj;
    engine::RectTransform* safe = Fill("SafeArea", canvasObj);
    safe->sceneObject()->AddComponent<SafeArea>()->Apply();
    return safe->sceneObject();
}

void SceneStyle::SafeArea::Apply() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return;
    const float scale = std::max(canvas->scaleFactor(), 1e-3f);
    const engine::Vector4 insets = engine::Screen::safeInsets;
    if (insets.x == lastInsets_.x && insets.y == lastInsets_.y && insets.z == lastInsets_.z &&
        insets.w == lastInsets_.w && scale == lastScale_ && engine::Screen::width == lastW_ &&
        engine::Screen::height == lastH_)
        return;
    lastInsets_ = insets;
    lastScale_ = scale;
    lastW_ = engine::Screen::width;
    lastH_ = engine::Screen::height;
    // The parent may itself sit anywhere on screen: measure the insets against
    // the whole screen.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    const engine::Rect parentOnScreen = rt->screenRect();
    const engine::Rect safe = engine::Screen::safeArea();
    rt->SetOffsetMin({std::max(0.0f, safe.xMin() - parentOnScreen.xMin()) / scale,
                      std::max(0.0f, safe.yMin() - parentOnScreen.yMin()) / scale});
    rt->SetOffsetMax({-std::max(0.0f, parentOnScreen.xMax() - safe.xMax()) / scale,
                      -std::max(0.0f, parentOnScreen.yMax() - safe.yMax()) / scale});
}

}  // namespace Korvane::Tessalon
