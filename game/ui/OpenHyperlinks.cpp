/*
 * Highlights the rich-text link under the pointer and opens the one that is clicked. StartUp waits
 * for the localization manager, finds the text block and sets isInitialized; until then hovering
 * and clicking do nothing. LateUpdate compares the link under the pointer with pCurrentLink, and
 * on a change restores the old link's colours before it saves and replaces those of the new one. A
 * click resolves the link's id to an address, which must pass the web address check before it is
 * opened.
 */
#include "game/ui/OpenHyperlinks.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/MenuState.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {
constexpr int kVerticesPerCharacter = 4;

// While a finger is down, the first touch stands for the pointer and the mouse position is
// ignored.
engine::Vector2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}
}  // namespace

void OpenHyperlinks::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine OpenHyperlinks::StartUp() {
    while (!LocalizationManager::Instance() || !LocalizationManager::Instance()->GetIsReady())
        co_await engine::NextFrame();
    pText = GetComponent<engine::Text>();
    pCanvas = sceneObject()->GetComponentInParent<engine::Canvas>();
    pCamera = nullptr;
    isInitialized = true;
}

bool OpenHyperlinks::PanelShown() const {
    if (engine::SceneObject* panel = uiInfoPanel.get()) return panel->activeInHierarchy();
    return sceneObject()->activeInHierarchy();
}

int OpenHyperlinks::LinkUnderPointer() const {
    engine::Text* text = pText.get();
    if (!text) return -1;
    engine::Vector2 p = PointerPosition();
    engine::RectTransform* rt = text->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p)) return -1;
    return text->FindLinkIndex(p);
}

void OpenHyperlinks::RestoreColors() {
    engine::Text* text = pText.get();
    // The index is checked again because the text may hold fewer links now than when this one was
    // lit.
    if (text && pCurrentLink >= 0 && pCurrentLink < int(text->linkInfo().size())) {
        const auto& link = text->linkInfo()[size_t(pCurrentLink)];
        // The first of the four saved colours is enough, since SetLinkToColor stores the same
        // character colour four times.
        for (int i = 0; i < link.characterCount && i < int(pOriginalVertexColors.size()); ++i)
            if (!pOriginalVertexColors[size_t(i)].empty())
                text->SetCharacterColor(link.firstCharacterIndex + i, pOriginalVertexColors[size_t(i)][0]);
    }
    pOriginalVertexColors.clear();
    pCurrentLink = -1;
}

void OpenHyperlinks::LateUpdate() {
    if (!isInitialized || !PanelShown()) return;
    int under = LinkUnderPointer();
    // Restoring must come first: both steps use pCurrentLink and pOriginalVertexColors, so
    // highlighting the new link earlier would overwrite the old link's saved colours.
    if (pCurrentLink != -1 && pCurrentLink != under) RestoreColors();
    if (under != -1 && under != pCurrentLink) {
        // Recorded even when hover colouring is off, so isLinkHighlighted still reports the link.
        // RestoreColors then finds no saved colours and only resets the index.
        pCurrentLink = under;
        if (doesColorChangeOnHover)
            pOriginalVertexColors = SetLinkToColor(under, [this](int, int) { return hoverColor; });
    }
}

std::vector<std::vector<engine::Color>> OpenHyperlinks::SetLinkToColor(int linkIndex,
                                                                       const VertexColorFunction& colorFor) {
    std::vector<std::vector<engine::Color>> saved;
    engine::Text* text = pText.get();
    if (!isInitialized || !text || linkIndex < 0 || linkIndex >= int(text->linkInfo().size())) return saved;
    const engine::Text::LinkInfo link = text->linkInfo()[size_t(linkIndex)];
    saved.reserve(size_t(link.characterCount));
    for (int i = 0; i < link.characterCount; ++i) {
        int index = link.firstCharacterIndex + i;
        engine::Color before = text->GetCharacterColor(index);
        // Saved before the visibility test, so that entry i belongs to character i of the link
        // even when some characters, such as spaces, are skipped for colouring.
        saved.emplace_back(size_t(kVerticesPerCharacter), before);
        if (!text->IsCharacterVisible(index)) continue;
        // A character is drawn in one colour: the four vertex colours are blended into it.
        engine::Color sum{0, 0, 0, 0};
        for (int v = 0; v < kVerticesPerCharacter; ++v) sum = sum + colorFor(i, v);
        text->SetCharacterColor(index, sum * (1.0f / kVerticesPerCharacter));
    }
    return saved;
}

// Asks for a press only when it lands on a link, not for the rest of the text block.
bool OpenHyperlinks::WantsPress(engine::Vector2 screenPoint) {
    engine::Text* text = pText.get();
    return isInitialized && PanelShown() && text && text->FindLinkIndex(screenPoint) != -1;
}

void OpenHyperlinks::OnPointerClick(const engine::PointerEventData& d) {
    engine::Text* text = pText.get();
    if (!isInitialized || !PanelShown() || !text) return;
    int index = text->FindLinkIndex(d.position);
    if (index < 0) return;
    // Named links ("manual", "home") are the addresses of the settings file; anything but a web address stays closed.
    const std::string url = MenuState::LoadWebLinks().Resolve(text->linkInfo()[size_t(index)].id);
    if (!engine::Application::IsWebAddress(url)) {
        engine::Log::Warning("OpenHyperlinks", "\"" + url + "\" is not a web address; not opened");
        return;
    }
    if (MenuState* menus = MenuState::Instance())
        menus->OpenLink(url);
    else
        engine::Application::OpenURL(url);
}

}  // namespace Korvane::Tessalon
