/*
 * Builds the controls panel of the HUD, a drawn pad with labelled callouts, tables of keys and a
 * bottom row, plus the pad hints shown during play, and keeps the panel laid out as its room
 * changes. Build makes the prompts' manager and the still inactive screen first, and the diagram's
 * helpers then fill the references of both. AddCallout records every label and line in
 * PanelLayout; Apply picks the card's shape and the diagram's scale, and PlaceCallouts turns the
 * recorded points into positions. WirePrompts goes through the manager's Instance, so it belongs
 * after Build and after the other scenes' builders. PadHints decides on its own, frame by frame,
 * which hints are up.
 */
#include "game/scene/ControlsPanelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Controller.h"
#include "engine/input/Player.h"
#include "engine/remap/ControlMapper.h"
#include "engine/remap/TemplateElementWidget.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/controllers/ControlsTemplateUI.h"
#include "game/core/base/MenuState.h"
#include "game/economy/StarsManager.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/HudSceneBuilder.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/scene/StuffSceneBuilder.h"
#include "game/scene/WorldTourSceneBuilder.h"
#include "game/ui/ControlsSummary.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;
using Role = ControllerMapperFaceManager::PromptRole;

namespace {

constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;
constexpr engine::TextAnchor kCentre = engine::TextAnchor::MiddleCenter;
constexpr engine::TextAnchor kRight = engine::TextAnchor::MiddleRight;

// The diagram, in its own units: one unit is 1.6 pixels of the 1024 x 768 pad bodies, from the point (512, 450)
// of the body, y up (tools/artgen/prompts/body_layout.json).
constexpr Vector2 kDiagramSize{640, 480};
// The body picture measures y downwards and a pivot upwards, so 450 from the top becomes 768 - 450
// = 318 from the bottom.
constexpr Vector2 kDiagramPivot{0.5f, 318.0f / 768.0f};  // that point, as a fraction of the body
// The body's middle seen from the pivot point: the picture's centre row is 384, which is 66 pixels
// above row 450, and 66 / 1.6 = 41.25 units.
constexpr Vector2 kBodyCentre{0, 41.25f};
constexpr float kWell = 90;     // a stick or the d-pad
constexpr float kFace = 57.5f;  // a face button
constexpr float kGlow = 1.5f;   // a lit element's glow, times the element
constexpr Vector2 kUpperLeftWell{-175, 70}, kLowerLeftWell{-80, 0}, kRightStick{80, 0};

constexpr float kBodyHalfWidth = 300;  // the widest body's half width: the callouts' columns start beside it
constexpr float kCalloutHeight = 44;
constexpr float kSlope = 0.35f;  // of the callouts' lines: down this much for each unit towards the column
constexpr Color kLine{0.16f, 0.19f, 0.26f, 0.85f};
constexpr Color kLineHalo{1, 1, 1, 0.7f};  // so a line reads on a black pad as on the cream card

// Anchors a child at the fraction kDiagramPivot of its parent. Directly under the diagram that is
// the pivot point itself, so position is then a plain diagram coordinate with (0, 0) at body pixel
// (512, 450).
engine::RectTransform* At(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    return S::Rect(name, parent,
                   {.anchorMin = kDiagramPivot,
                    .anchorMax = kDiagramPivot,
                    .pivot = {0.5f, 0.5f},
                    .position = position,
                    .size = size});
}

// A picture of the diagram: empty (not drawn) until the prompts' manager gives it one.
engine::Image* Picture(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    engine::RectTransform* rt = At(name, parent, position, size);
    auto* image = rt->sceneObject()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // The pictures overlap each other and the panel's area, so none of them may catch the touches
    // meant for what lies behind.
    image->raycastTarget = false;
    // Disables the component and leaves the object active: whether there is a picture and whether
    // an element is lit are two separate switches, and Glow uses the second one.
    image->SetEnabled(false);
    return image;
}

// The glow under an element, shown while it is lit.
engine::Image* Glow(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size,
                    ControllerMapperFaceManager& faces) {
    // A glow is half as large again as its element: a trigger of 80 units gets one of 120, which
    // shows 20 units beyond each side of it.
    engine::Image* glow = Picture(name, parent, position, {size.x * kGlow, size.y * kGlow});
    glow->preserveAspect = false;
    glow->sceneObject()->SetActive(false);
    // The name beside the image is the key of the picture wanted for it; the list lets the manager
    // fill all the glows and fixed parts in one go.
    faces.diagramPictures.push_back({"controller-glow", glow});
    return glow;
}

// Carried through the building of the diagram. The first three pointers are set by Build;
// BuildDiagram sets the two layers, and both must be in place before the first AddCallout, which
// makes children in each.
struct DiagramParts {
    ControlsTemplateUI* screen = nullptr;
    ControllerMapperFaceManager* faces = nullptr;
    ControlsPanelBuilder::PanelLayout* layout = nullptr;
    SceneObject* callouts = nullptr;  // the layer of the labels, over the diagram
    SceneObject* lines = nullptr;     // the layer of their lines, on the diagram under its buttons
};

// One callout for each half (or the whole) of an element: its label beside the diagram, its line on the diagram
// under the pad's buttons, ending on a dot at the edge of the element (radius from the point named).
void AddCallout(DiagramParts& d, engine::TemplateElementWidget* widget, engine::AxisRange range, Vector2 at,
                engine::RectTransform* group, bool right, float radius = 0) {
    // The names come from the widget's object and the half of the axis, so a stick's X widget
    // yields three different ones: the full range, the positive half and the negative half.
    const std::string name = widget->sceneObject()->name() + (range == engine::AxisRange::Full       ? "Label"
                                                              : range == engine::AxisRange::Positive ? "LabelPositive"
                                                                                                     : "LabelNegative");
    // An empty node of no size in the middle of the layer. Its active flag is what tells
    // PlaceCallouts that the label is in use, while the box inside it carries the position and
    // size.
    engine::RectTransform* holder = S::Rect(
        name, d.callouts,
        {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {}, .size = {0, 0}});
    // The pivot lies on the edge that faces the diagram, so the box grows away from the pad when
    // PlaceCallouts sets its width. The position and size given here are placeholders until then.
    engine::RectTransform* box = S::Rect("Box", holder->sceneObject(),
                                         {.anchorMin = {0.5f, 0.5f},
                                          .anchorMax = {0.5f, 0.5f},
                                          .pivot = {right ? 0.0f : 1.0f, 0.5f},
                                          .position = {},
                                          .size = {300, 40}});
    engine::Text* text = S::AddText(box->sceneObject(), {.key = "",
                                                         .font = SceneTheme::bodyFont,
                                                         .size = 26,
                                                         .color = SceneTheme::ink,
                                                         .alignment = engine::TextAnchor(right ? kLeft : kRight)});
    text->lineSpacing = 0.9f;
    // The widget's arrays are indexed by the value of the range, so text and holder must go into
    // the same slot. Two callouts of one widget with the same range would overwrite each other.
    widget->labels[size_t(range)] = text;
    widget->labelHolders[size_t(range)] = holder->sceneObject();
    holder->sceneObject()->SetActive(false);

    // The line can't be a child of the holder, because it has to be drawn under the pad's buttons
    // while the label lies over the diagram. It therefore doesn't follow the holder's active flag
    // by itself; PlaceCallouts copies the flag across.
    SceneObject* lineRoot = S::Rect(name + "Line", d.lines,
                                    {.anchorMin = {0.5f, 0.5f},
                                     .anchorMax = {0.5f, 0.5f},
                                     .pivot = {0.5f, 0.5f},
                                     .position = {},
                                     .size = {0, 0}})
                                ->sceneObject();
    engine::RectTransform* line = S::Rect(
        "Line", lineRoot,
        {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {}, .size = {10, 7}});
    S::AddImage(line->sceneObject(), "", kLineHalo)->raycastTarget = false;
    // Anchored to both ends of the halo, so setting the halo's length is enough to stretch the ink
    // with it.
    engine::RectTransform* ink = S::Rect(
        "Ink", line->sceneObject(),
        {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {}, .size = {0, 3}});
    S::AddImage(ink->sceneObject(), "", kLine)->raycastTarget = false;
    engine::RectTransform* dot =
        S::Rect("Dot", lineRoot, {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .size = {14, 14}});
    S::AddImage(dot->sceneObject(), "scene_button_round", Color::white())->raycastTarget = false;
    // A child of the white dot, which leaves a rim of (14 - 8) / 2 = 3 units, and the inverse
    // scale PlaceCallouts puts on the dot covers both discs.
    engine::RectTransform* dotInk =
        S::Rect("DotInk", dot->sceneObject(), {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .size = {8, 8}});
    S::AddImage(dotInk->sceneObject(), "scene_button_round", SceneTheme::outline)->raycastTarget = false;
    lineRoot->SetActive(false);
    // The values go in the order of Callout's fields. The point and the radius stay in diagram
    // units, and the point is relative to the group when there is one, so scaling or moving the
    // parts later needs no new record.
    d.layout->callouts.push_back({holder->sceneObject(), lineRoot, box, line, dot, text, at, group, right, radius});
}

// Makes the bare object that stands for one element of the pad and stores it in the caller's field
// as well, which is how the screen gets to know its widgets. It draws nothing: pictures,
// highlights and labels are attached by the callers.
engine::TemplateElementWidget* Widget(const std::string& name, int elementId, SceneObject* parent,
                                      engine::Ref<engine::TemplateElementWidget>& field) {
    SceneObject* obj = SceneObject::Create(name, parent);
    obj->AddComponent<engine::RectTransform>();
    auto* widget = obj->AddComponent<engine::TemplateElementWidget>();
    widget->elementId = elementId;
    field = widget;
    return widget;
}

// A button-like element: its picture over its glow (when it lights up by one), one callout.
engine::TemplateElementWidget* Button(DiagramParts& d, SceneObject* parent, const std::string& name, int elementId,
                                      engine::Ref<engine::TemplateElementWidget>& field,
                                      engine::Ref<engine::Image>* picture, Vector2 at, float side, bool right,
                                      bool glows = true) {
    engine::TemplateElementWidget* w = Widget(name, elementId, parent, field);
    // A null picture means the element isn't drawn: it gets neither glow nor image, but still its
    // widget and its callout.
    if (picture) {
        // The glow is made before the picture, since later siblings are drawn over earlier ones.
        if (glows) w->highlights.push_back(Glow(name + "Glow", parent, at, {side, side}, *d.faces));
        *picture = Picture(name + "Picture", parent, at, {side, side});
    }
    // The line stops at 0.42 of the side, a little inside the half: for a face button of 57.5
    // units that is 24.15 units from its centre.
    AddCallout(d, w, engine::AxisRange::Full, at, nullptr, right, side * 0.42f);
    return w;
}

// Builds the pad from the back to the front, because the order of creation is the order of
// drawing. Besides drawing, it fills the image references of the manager and the widget references
// of the screen, and records the callouts in the layout.
void BuildDiagram(DiagramParts& d, SceneObject* area) {
    ControlsTemplateUI& screen = *d.screen;
    ControllerMapperFaceManager& faces = *d.faces;
    // With its pivot on the point that the coordinates count from, scaling the diagram leaves that
    // point where it is. Apply relies on this when it turns diagram units into units of the area.
    engine::RectTransform* diagram = S::Rect("uiControlsDiagram", area,
                                             {.anchorMin = {0.5f, 0.5f},
                                              .anchorMax = {0.5f, 0.5f},
                                              .pivot = kDiagramPivot,
                                              .position = {},
                                              .size = kDiagramSize});
    d.layout->diagram = diagram;
    SceneObject* root = diagram->sceneObject();
    // The callouts are drawn over the diagram, unscaled.
    d.callouts = S::Fill("uiControlsCallouts", area)->sceneObject();

    // Back to front: the pad's top side, the body, the shoulder housings, then the elements over their glows.
    engine::Image* top = Picture("bodyTop", root, {0, 187.5f}, {520, 137.5f});
    // Stretched to the box given here whatever the picture's own proportions, so that the pad's
    // top meets the body at the measured place.
    top->preserveAspect = false;
    faces.bodyTop = top;
    faces.diagramPictures.push_back({"controller-body-top", top});
    // Centred on kBodyCentre the body covers the diagram's rectangle exactly: 41.25 - 240 =
    // -198.75 at the bottom and 41.25 + 240 = 281.25 at the top.
    engine::Image* body = Picture("bodyFront", root, kBodyCentre, kDiagramSize);
    faces.bodyFront = body;
    // The housings must be made before the shoulder buttons below, which lie over them and take
    // them from the manager as the images to tint.
    for (bool right : {false, true}) {
        engine::Image* housing = Picture(right ? "rightShoulderFront" : "leftShoulderFront", root,
                                         {right ? 175.0f : -175.0f, 157.5f}, {125, 87.5f});
        housing->preserveAspect = false;
        (right ? faces.rightShoulderFront : faces.leftShoulderFront) = housing;
        faces.diagramPictures.push_back(
            {right ? "controller-shoulder-front-right" : "controller-shoulder-front-left", housing});
    }
    // Made after the body and before the first button, which puts the lines over the one and under
    // the other. It has no size and sits on the pivot point, so children at its centre use diagram
    // coordinates too.
    d.lines = At("uiControlsCalloutLines", root, {}, {0, 0})->sceneObject();
    Button(d, root, "leftTrigger", 11, screen.leftTrigger, &faces.leftTrigger, {-180, 237.5f}, 80, false);
    Button(d, root, "rightTrigger", 13, screen.rightTrigger, &faces.rightTrigger, {180, 237.5f}, 80, true);
    // The shoulders light up through their housings rather than a glow.
    Button(d, root, "leftShoulder", 10, screen.leftShoulder, &faces.leftShoulderTop, {-175, 165}, 100, false, false)
        ->tinted.push_back(faces.leftShoulderFront);
    // The last false switches the glow off, so this widget has no highlight of its own and answers
    // through the tinted housing alone.
    Button(d, root, "rightShoulder", 12, screen.rightShoulder, &faces.rightShoulderTop, {175, 165}, 100, true, false)
        ->tinted.push_back(faces.rightShoulderFront);
    Button(d, root, "center1", 14, screen.center1, &faces.center1, {-45, 75}, 45, false);
    Button(d, root, "center2", 15, screen.center2, &faces.center2, {45, 75}, 45, true);
    // This button lies on the middle line, where neither side is nearer; its label goes to the
    // right column.
    Button(d, root, "center3", 16, screen.center3, &faces.center3, {0, 113.75f}, 40, true);
    Button(d, root, "actionBottomRow1", 4, screen.actionBottomRow1, &faces.actionBottomRow1, {175, 27.5f}, kFace, true);
    Button(d, root, "actionBottomRow2", 5, screen.actionBottomRow2, &faces.actionBottomRow2, {217.5f, 70}, kFace, true);
    Button(d, root, "actionTopRow1", 7, screen.actionTopRow1, &faces.actionTopRow1, {132.5f, 70}, kFace, true);
    Button(d, root, "actionTopRow2", 8, screen.actionTopRow2, &faces.actionTopRow2, {175, 112.5f}, kFace, true);
    // No pad the game draws has a third button in a row: they only carry a label when a remap binds them.
    Button(d, root, "actionBottomRow3", 6, screen.actionBottomRow3, nullptr, {232, 10}, kFace, true);
    Button(d, root, "actionTopRow3", 9, screen.actionTopRow3, nullptr, {232, 130}, kFace, true);

    // The d-pad and the left stick trade wells on some pads: each is a group the prompts' manager moves.
    engine::RectTransform* padGroup = At("dpadParentThatCanMove", root, kLowerLeftWell, {kWell, kWell});
    // The children and their callouts count from the group, so the manager can move it as one
    // piece. The callouts catch up at the next placing, which reads the group's position afresh.
    faces.dpadParentThatCanMove = padGroup;
    faces.dpad = Picture("dpad", padGroup->sceneObject(), {}, {kWell, kWell});
    struct Direction {
        const char* name;
        int id;
        engine::Ref<engine::TemplateElementWidget>* widget;
        engine::Ref<engine::Image>* image;
        float degrees;  // the pressed up arm, turned clockwise
        Vector2 at;
    };
    // The points are offsets from the middle of the group: with the group in the lower well at
    // (-80, 0), the callout of the up arm aims at (-80, 30).
    const Direction directions[] = {{"dPadUp", 19, &screen.dPadUp, &faces.dpadUp, 0, {0, 30}},
                                    {"dPadRight", 20, &screen.dPadRight, &faces.dpadRight, 90, {30, 0}},
                                    {"dPadDown", 21, &screen.dPadDown, &faces.dpadDown, 180, {0, -30}},
                                    {"dPadLeft", 22, &screen.dPadLeft, &faces.dpadLeft, 270, {-30, 0}}};
    for (const Direction& dir : directions) {
        engine::TemplateElementWidget* w = Widget(dir.name, dir.id, padGroup->sceneObject(), *dir.widget);
        engine::Image* arm = Picture(std::string(dir.name) + "Picture", padGroup->sceneObject(), {}, {kWell, kWell});
        // Positive angles turn counterclockwise, hence the minus sign: the right arm is the up arm
        // turned by -90. One picture thus serves all four directions.
        arm->transform().SetLocalEulerAngles({0, 0, -dir.degrees});
        arm->sceneObject()->SetActive(false);
        *dir.image = arm;
        // The pressed arm is itself the highlight, so it starts hidden and needs no glow behind
        // it.
        w->highlights.push_back(arm);
        // All four labels go to the left column, the right arm's included, since both wells the
        // group trades between are on the left half of the pad.
        AddCallout(d, w, engine::AxisRange::Full, dir.at, padGroup, false, 12);
    }

    // The sticks: the pictures move inside their wells, over a glow that stays.
    auto stick = [&](bool right) {
        engine::RectTransform* group = right ? At("rightStickGroup", root, kRightStick, {kWell, kWell})
                                             : At("leftStickParentThatCanMove", root, kUpperLeftWell, {kWell, kWell});
        // Only the left stick trades its well with the d-pad, so only its group is handed to the
        // manager.
        if (!right) faces.leftStickParentThatCanMove = group;
        const std::string side = right ? "right" : "left";
        engine::Image* glow = Glow(side + "StickGlow", group->sceneObject(), {}, {kWell, kWell}, faces);
        engine::Image* picture = Picture(side + "StickButton", group->sceneObject(), {}, {kWell, kWell});
        (right ? faces.rightStickButton : faces.leftStickButton) = picture;
        (right ? screen.rightStick : screen.leftStick) = picture->sceneObject()->GetComponent<engine::RectTransform>();
        // The axes are numbered in pairs: 0 and 1 are the left stick's X and Y, 2 and 3 the right
        // one's. The stick's button has its own number, 17 or 18.
        const int x = right ? 2 : 0;
        auto& wx = right ? screen.rightStickX : screen.leftStickX;
        auto& wy = right ? screen.rightStickY : screen.leftStickY;
        auto& wb = right ? screen.rightStickButton : screen.leftStickButton;
        // 90 * 0.42 = 37.8 units, the distance from the centre to the points the axis callouts
        // name.
        const float r = kWell * 0.42f;
        engine::TemplateElementWidget* sx = Widget(side + "StickX", x, group->sceneObject(), wx);
        engine::TemplateElementWidget* sy = Widget(side + "StickY", x + 1, group->sceneObject(), wy);
        engine::TemplateElementWidget* sb = Widget(side + "StickButton", right ? 18 : 17, group->sceneObject(), wb);
        // The two axes and the button share a single glow, so these three widgets act on the same
        // object.
        for (auto* w : {sx, sy, sb}) w->highlights.push_back(glow);
        // Each axis gets three callouts, one for a binding of the whole axis and one for each
        // half. The whole X axis points at the side facing its own column, which is -37.8 on the
        // left stick and 37.8 on the right.
        AddCallout(d, sx, engine::AxisRange::Full, {right ? r : -r, 0}, group, right);
        AddCallout(d, sx, engine::AxisRange::Negative, {-r, 0}, group, right);
        AddCallout(d, sx, engine::AxisRange::Positive, {r, 0}, group, right);
        AddCallout(d, sy, engine::AxisRange::Full, {0, r}, group, right);
        AddCallout(d, sy, engine::AxisRange::Positive, {0, r}, group, right);
        AddCallout(d, sy, engine::AxisRange::Negative, {0, -r}, group, right);
        // Aimed at the centre with the radius as the stop, so the line ends on the stick's rim
        // from whatever direction it comes. The axis callouts name points on the rim already and
        // keep a radius of 0.
        AddCallout(d, sb, engine::AxisRange::Full, {0, 0}, group, right, r);
    };
    // The order of building matters a little: PlaceCallouts sorts stably, so labels that want the
    // same height keep the order in which they were added.
    stick(false);
    stick(true);
}

// A pill over the top of the pad's area: why the pictures are generic.
SceneObject* Banner(const std::string& name, SceneObject* parent, const std::string& key, Color colour) {
    engine::RectTransform* rt = S::Rect(
        name, parent,
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -8}, .size = {820, 76}});
    // The pill lies over the pad's area and only informs, so it lets touches through.
    S::Skin(rt->sceneObject(), "scene_button", colour, true)->raycastTarget = false;
    engine::RectTransform* text = S::Fill("Text", rt->sceneObject(), 12);
    S::AddText(text->sceneObject(),
               {.key = key, .font = SceneTheme::bodyFont, .size = 24, .color = Color::white(), .alignment = kCentre})
        ->lineSpacing = 0.9f;
    return rt->sceneObject();
}

// A hint strip: pictures and words in a row, on a dark pill.
SceneObject* HintStrip(const std::string& name, SceneObject* parent) {
    // Anchored to the parent's bottom edge by its own top edge, so the strip hangs below the
    // parent with a gap of 10.
    engine::RectTransform* rt = S::Rect(
        name, parent,
        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 1}, .position = {0, -10}, .size = {700, 76}});
    S::Skin(rt->sceneObject(), "scene_button", SceneTheme::hudBar, true)->raycastTarget = false;
    engine::RectTransform* row = S::Fill("Row", rt->sceneObject(), 8);
    auto* layout = row->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The group only places the children and leaves their sizes alone, which is why each picture
    // and word must bring its own width.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    return row->sceneObject();
}

engine::Image* HintPicture(const std::string& name, SceneObject* row) {
    engine::Image* image =
        S::Icon(name, row, {.picture = "", .anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .side = 60});
    // Starts hidden, and PadHints takes an inactive picture as a sign that the strip isn't ready
    // to be shown.
    image->sceneObject()->SetActive(false);
    return image;
}

void HintWord(const std::string& name, SceneObject* row, const std::string& key, float width) {
    engine::RectTransform* rt =
        S::Rect(name, row, {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .size = {width, 60}});
    S::AddText(rt->sceneObject(),
               {.key = key, .font = SceneTheme::titleFont, .size = 40, .color = Color::white(), .alignment = kLeft});
}

// Hangs the two strips under the bar and the d-pad picture beside it, and gives the images to the
// manager. PadHints gets the same images to check. Without both the bar and the bonus column
// nothing is built, and the manager's references stay unset.
void BuildHints(HudScene& hud, ControllerMapperFaceManager& faces) {
    SceneObject* bar = hud.uiBarPanel.get();
    SceneObject* bonuses = hud.uiBonusBarPanel.get();
    if (!bar || !bonuses) return;
    SceneObject* safe = bar->parent();
    // Sits on the bar's parent so that its updates don't depend on the bar being active: the d-pad
    // picture is a sibling of the bar, and PadHints has to hide it when the bar goes away.
    auto* hints = safe->AddComponent<ControlsPanelBuilder::PadHints>();
    hints->bar = bar;

    SceneObject* aim = HintStrip("uiPadHintAim", bar);
    aim->parent()->GetComponent<engine::RectTransform>()->SetSizeDelta({260, 76});
    faces.gamepadAimingBtn = HintPicture("gamepadAimingBtn", aim);
    HintWord("uiPadHintAimText", aim, "Aim", 150);
    hints->aim = aim->parent();

    SceneObject* aiming = HintStrip("uiPadHintAiming", bar);
    // The row needs 60 + 150 + 60 + 130 + 60 + 60 + 200 = 720 for its seven children and 6 * 10
    // for the gaps, 780 in all. Widen the strip along with any longer word.
    aiming->parent()->GetComponent<engine::RectTransform>()->SetSizeDelta({820, 76});
    faces.gamepadSlashBtn = HintPicture("gamepadSlashBtn", aiming);
    HintWord("uiPadHintSlash", aiming, "LBL_HINT_SLASH", 150);
    faces.gamepadDodgeBtn = HintPicture("gamepadDodgeBtn", aiming);
    HintWord("uiPadHintLeap", aiming, "LBL_HINT_LEAP", 130);
    faces.gamepadAimingPreviousBomb = HintPicture("gamepadAimingPreviousBomb", aiming);
    faces.gamepadAimingNextBomb = HintPicture("gamepadAimingNextBomb", aiming);
    HintWord("uiPadHintBomb", aiming, "LBL_HINT_BOMB_TYPE", 200);
    hints->aiming = aiming->parent();
    // A strip appears once every picture in its list is there, so an image added to a strip
    // belongs in the matching list too; otherwise the strip could come up with a hole in it.
    hints->aimPictures = {faces.gamepadAimingBtn};
    hints->aimingPictures = {faces.gamepadSlashBtn, faces.gamepadDodgeBtn, faces.gamepadAimingPreviousBomb,
                             faces.gamepadAimingNextBomb};

    // Beside the bonus column: the four directions use the four bonuses, top to bottom.
    engine::Image* dpadHelp = S::Icon(
        "dpadHelp", safe,
        {.picture = "", .anchor = engine::Vector2{0, 0}, .position = {26 + 140 + 16 + 46, 152 + 272}, .side = 92});
    // Two switches again: PadHints turns the object on without asking for a picture, and the
    // disabled image keeps an empty square from being drawn until it has one.
    dpadHelp->SetEnabled(false);
    faces.dpadHelp = dpadHelp;
    hints->dpad = dpadHelp->sceneObject();
    for (SceneObject* o : {hints->aim.get(), hints->aiming.get(), hints->dpad.get()}) o->SetActive(false);
}

}  // namespace

// Fills parent with one row for each action of ControlsSummary, in that order, and registers the
// texts in summary->rows. The texts start empty. The parent gets its own grid and summary
// components, so call this once for each parent.
ControlsSummary* ControlsPanelBuilder::BuildTable(SceneObject* parent, bool withPadColumn) {
    auto* summary = parent->AddComponent<ControlsSummary>();
    auto* grid = parent->AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The column count and the cell size are those of a wide card; Apply replaces both when the
    // card turns tall, provided the grid was added to the layout's tables.
    grid->constraintCount = 2;
    grid->cellSize = {600, 42};
    grid->spacing = {20, 2};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    for (const std::string& action : ControlsSummary::Actions()) {
        engine::RectTransform* row =
            S::Rect("Row" + action, parent,
                    {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {}, .size = {600, 42}});
        S::AddImage(row->sceneObject(), "scene_panel_inset", Color(1, 1, 1, 0.55f), true)->raycastTarget = false;
        // Makes one text that spans a fraction of the row, 12 units in from the left and 4 from
        // the right. In a row of 600, a span from 0 to 0.48 is 288 wide and leaves the text 272.
        auto cell = [&](const char* name, float from, float to, const char* font, int size, Color colour) {
            engine::RectTransform* rt = S::Rect(name, row->sceneObject(),
                                                {.anchorMin = {from, 0},
                                                 .anchorMax = {to, 1},
                                                 .pivot = {0, 0.5f},
                                                 .position = {12, 0},
                                                 .size = {-16, 0}});
            return S::AddText(rt->sceneObject(),
                              {.key = "", .font = font, .size = size, .color = colour, .alignment = kLeft});
        };
        const float split = withPadColumn ? 0.40f : 0.48f;
        ControlsSummary::Row r{action, cell("Name", 0, split, SceneTheme::bodyFont, 24, SceneTheme::ink), {}, {}};
        // Without the pad column r.pad stays empty, so code that walks the rows has to check it.
        // With the column, a row of 600 is split into 240, 180 and 180.
        if (withPadColumn) r.pad = cell("Pad", split, 0.70f, SceneTheme::titleFont, 26, SceneTheme::info);
        r.keys = cell("Keys", withPadColumn ? 0.70f : split, 1, SceneTheme::titleFont, 26, SceneTheme::ink);
        summary->rows.push_back(r);
    }
    return summary;
}

// Makes the panel hidden and fully wired, and stores its parts in hud. The parts depend on each
// other's order: manager and screen before the diagram, the whole layout before Apply, and the
// waking of the screen at the very end.
void ControlsPanelBuilder::Build(HudScene& hud, SceneObject* root) {
    S::Modal m =
        S::ModalPanel("uiGamePadPanel", root,
                      {.cardSize = PanelLayout::kWideCard, .title = "LBL_CONTROLS", .titleColor = SceneTheme::info});
    // Shown over a running training: no dimming, and touches outside the card
    // still reach the game.
    if (auto* dim = m.root->GetComponent<engine::Image>()) {
        dim->color = Color::clear();
        dim->raycastTarget = false;
    }
    hud.uiGamePadPanel = m.root;
    auto* layout = m.root->AddComponent<PanelLayout>();
    layout->card = m.card->GetComponent<engine::RectTransform>();
    layout->body = m.body->GetComponent<engine::RectTransform>();
    layout->fit = m.card->GetComponent<FitInParent>();
    // The switches between the two layouts are hidden from start-up on: the pad's area shows the keyboard and
    // mouse on its own when no pad is plugged in.
    auto toPad = S::PillButton("uiBtnToGamepadLayout", m.body,
                               {.anchor = engine::Vector2{0.5f, 1},
                                .position = {-230, -62},
                                .size = {420, 104},
                                .role = SceneTheme::info,
                                .label = "BTN_GAMEPAD",
                                .icon = "icon_gamepad",
                                .fontSize = 46});
    auto toKeys = S::PillButton("uiBtnToKeyboardMouseLayout", m.body,
                                {.anchor = engine::Vector2{0.5f, 1},
                                 .position = {230, -62},
                                 .size = {420, 104},
                                 .role = SceneTheme::info,
                                 .label = "BTN_KEYBOARD_MOUSE",
                                 .icon = "icon_keyboard",
                                 .fontSize = 42});
    hud.uiBtnToGamepadLayout = toPad.button;
    hud.uiBtnToKeyboardMouseLayout = toKeys.button;

    // The managers of the diagram: the screen stays active with the canvas, the prompts' manager with the others.
    SceneObject* managers = engine::Scene::Active().Find("Managers");
    SceneObject* facesObject = SceneObject::Create("ControllerMapperFaceManager", managers);
    // Without a Managers object to live under, the manager would be destroyed along with the
    // scene, so it is kept alive explicitly.
    if (!managers) facesObject->DontDestroyOnLoad();
    DiagramParts d;
    d.faces = facesObject->AddComponent<ControllerMapperFaceManager>();
    // Made inactive: it reads its widgets when it wakes, once they all exist.
    SceneObject* screenObject = SceneObject::Create("ControlsTemplateUI", root);
    // Has to come before AddComponent, since a component added to an active object would wake
    // there and then and find no widgets.
    screenObject->SetActive(false);
    d.screen = screenObject->AddComponent<ControlsTemplateUI>();
    d.layout = layout;
    d.faces->controlsTemplateUI = d.screen;

    // Stretched over the body for now; Apply raises its lower edge to make room for the bottom
    // row.
    engine::RectTransform* padArea =
        S::Rect("uiGamePadPanelGamepadSubPanel", m.body,
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {}, .size = {}});
    layout->padArea = padArea;
    hud.uiGamePadPanelGamepadSubPanel = padArea->sceneObject();
    S::AddImage(padArea->sceneObject(), "scene_panel_inset", Color::white(), true);
    BuildDiagram(d, padArea->sceneObject());

    // A later sibling than the diagram, and so drawn over it. The screen and the manager both get
    // the same object.
    SceneObject* unknown =
        Banner("uiUnknownControllerPanel", padArea->sceneObject(), "LBL_UNKNOWN_CONTROLLER", SceneTheme::shop);
    unknown->SetActive(false);
    d.screen->uiUnknownControllerPanel = unknown;
    d.faces->uiUnknownControllerPanel = unknown;

    // Without a pad: the keyboard and the mouse, over the diagram.
    engine::RectTransform* none = S::Fill("uiControllerDisconnectedPanel", padArea->sceneObject());
    S::AddImage(none->sceneObject(), "scene_panel_inset", Color::white(), true);
    engine::RectTransform* heading =
        S::Rect("uiTxtNoController", none->sceneObject(),
                {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -8}, .size = {-40, 60}});
    S::AddText(heading->sceneObject(), {.key = "LBL_NO_CONTROLLER",
                                        .font = SceneTheme::titleFont,
                                        .size = 40,
                                        .color = SceneTheme::info,
                                        .alignment = kCentre});
    // The heading takes 8 + 60 = 68 units from the top, so the table starts at 74. Its height is
    // the panel's less 86, which leaves 86 - 74 = 12 units free at the bottom, as at either side.
    engine::RectTransform* keysTable = S::Rect(
        "uiKeyboardMouseTable", none->sceneObject(),
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -74}, .size = {-24, -86}});
    BuildTable(keysTable->sceneObject(), false);
    layout->tables.push_back(keysTable->sceneObject()->GetComponent<engine::GridLayoutGroup>());
    d.screen->uiControllerDisconnectedPanel = none->sceneObject();
    // Apply reads this panel's active flag to choose the height of a tall card. The panel is still
    // active when Build calls Apply, so the first layout is the one with the table.
    layout->noPadPanel = none->sceneObject();

    // The keyboard-and-mouse layout of old, both columns, kept for the flow's switch.
    engine::RectTransform* keysArea =
        S::Rect("uiGamePadPanelKeyboardMouseSubPanel", m.body,
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {}, .size = {}});
    layout->keysArea = keysArea;
    S::AddImage(keysArea->sceneObject(), "scene_panel_inset", Color::white(), true);
    engine::RectTransform* fullTable = S::Fill("uiControlsTable", keysArea->sceneObject(), 12);
    BuildTable(fullTable->sceneObject(), true);
    layout->tables.push_back(fullTable->sceneObject()->GetComponent<engine::GridLayoutGroup>());
    hud.uiGamePadPanelKeyboardMouseSubPanel = keysArea->sceneObject();
    keysArea->sceneObject()->SetActive(false);

    // Under the pad's area: the remapping screen's button, and the chord that shows or hides this panel.
    engine::RectTransform* bottom =
        S::Rect("uiControlsBottomRow", m.body,
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {}, .size = {0, 120}});
    // The height of 120 is the wide card's; Apply sets it again and moves the button and the chord
    // inside the row.
    layout->bottomRow = bottom;
    auto remap = S::PillButton("uiBtnKeymapRemapperFromTraining", bottom->sceneObject(),
                               {.anchor = engine::Vector2{0.5f, 0.5f},
                                .position = {},
                                .size = {480, 108},
                                .role = SceneTheme::info,
                                .label = "BTN_REMAP_CONTROLS",
                                .icon = "icon_cog",
                                .fontSize = 46});
    hud.uiBtnKeymapRemapperFromTraining = remap.button;
    layout->remapButton = remap.obj->GetComponent<engine::RectTransform>();
    // The children need 52 + 26 + 52 + 250 = 380 and three gaps of 8, together 404, which just
    // fits the width of 410.
    engine::RectTransform* chord = S::Rect(
        "uiControlsChord", bottom->sceneObject(),
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {}, .size = {410, 64}});
    layout->chord = chord;
    auto* row = chord->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    row->childControlWidth = false;
    row->childControlHeight = false;
    auto prompt = [&](const char* name) {
        engine::Image* image =
            S::Icon(name, chord->sceneObject(),
                    {.picture = "", .anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .side = 52});
        image->sceneObject()->SetActive(false);
        return image;
    };
    hud.uiBtnOpenCloseControllerMapImg1 = prompt("uiBtnOpenCloseControllerMapImg1");
    engine::RectTransform* plus = S::Rect("uiControlsChordPlus", chord->sceneObject(),
                                          {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .size = {26, 56}});
    S::AddText(plus->sceneObject(), {.key = "",
                                     .font = SceneTheme::titleFont,
                                     .size = 44,
                                     .color = SceneTheme::ink,
                                     .alignment = kCentre,
                                     .initial = "+"});
    hud.uiBtnOpenCloseControllerMapImg2 = prompt("uiBtnOpenCloseControllerMapImg2");
    engine::RectTransform* words = S::Rect("uiControlsChordText", chord->sceneObject(),
                                           {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {}, .size = {250, 64}});
    S::AddText(words->sceneObject(), {.key = "LBL_CONTROLS_TOGGLE",
                                      .font = SceneTheme::bodyFont,
                                      .size = 22,
                                      .color = SceneTheme::ink,
                                      .alignment = kLeft})
        ->lineSpacing = 0.9f;
    // The two pictures of the chord are those of the submit and cancel roles, and the manager
    // handles them as it does the prompts on ordinary buttons.
    d.faces->RegisterPrompt(Role::Submit, hud.uiBtnOpenCloseControllerMapImg1.get());
    d.faces->RegisterPrompt(Role::Cancel, hud.uiBtnOpenCloseControllerMapImg2.get());

    BuildHints(hud, *d.faces);
    // Needs the card, the pad's area and the diagram, without which it returns at once. Running it
    // here gives the panel its sizes before it is first opened.
    layout->Apply();
    m.root->SetActive(false);
    // Comes last because this is the moment the screen wakes and reads its widgets and panels. It
    // hangs on root and not on the panel, so hiding the panel doesn't put it to sleep.
    screenObject->SetActive(true);
}

// Connects the prompt pictures of the other panels with the manager by role. It reads references
// and looks up objects that those panels' builders make, so they must have run; without a manager
// it does nothing, and mapper isn't stored either.
void ControlsPanelBuilder::WirePrompts(const MenuScene& menu, const ArsenalScene& arsenal, const WorldTourScene& tour,
                                       const StuffScene& stuff, engine::ControlMapper* mapper) {
    ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance();
    if (!faces) return;
    faces->controlMapper = mapper;
    // Makes a new picture slot on a button. When the scene has no such button the result is
    // nullptr, which goes on to RegisterPrompt as it is.
    auto slot = [](const engine::Ref<engine::Button>& button, const std::string& name) -> engine::Image* {
        return button ? S::PromptSlot(name, button->sceneObject()) : nullptr;
    };
    // Finds an existing image by its object's name. A renamed object isn't noticed by the
    // compiler: the lookup simply gives nullptr and the panel gets no prompt picture.
    auto named = [](const std::string& name) -> engine::Image* {
        SceneObject* obj = engine::Scene::Active().Find(name, true);
        return obj ? obj->GetComponent<engine::Image>() : nullptr;
    };
    // The panels' own slots.
    faces->RegisterPrompt(Role::Submit, menu.uiBtnOKOptionsPanelImg.get());
    faces->RegisterPrompt(Role::Cancel, menu.uiBtnCloseOptionsPanelImg.get());
    faces->RegisterPrompt(Role::Submit, menu.uiBtnOKWipeDataPanelImg.get());
    faces->RegisterPrompt(Role::Cancel, menu.uiBtnCloseWipeDataPanelImg.get());
    faces->RegisterPrompt(Role::Submit, menu.uiBtnOKConfirmWipeDataImg.get());
    faces->RegisterPrompt(Role::Cancel, menu.uiBtnCancelConfirmWipeDataImg.get());
    faces->RegisterPrompt(Role::Submit, tour.uiBtnOKSelectLevelImg.get());
    faces->RegisterPrompt(Role::Cancel, tour.uiBtnCloseSelectLevelPanelImg.get());
    faces->RegisterPrompt(Role::Submit, named("uiBtnOKArsenalPanel"));
    faces->RegisterPrompt(Role::Cancel, named("uiBtnCancelArsenalPanel"));
    faces->RegisterPrompt(Role::PreviousCategory, named("changeToLeftCategory"));
    faces->RegisterPrompt(Role::NextCategory, named("changeToRightCategory"));
    for (const engine::Ref<engine::Image>& image : stuff.submitPrompts)
        faces->RegisterPrompt(Role::Submit, image.get());
    for (const engine::Ref<engine::Image>& image : stuff.cancelPrompts)
        faces->RegisterPrompt(Role::Cancel, image.get());
    // The panels' buttons that had none: the purchase of each item, each area's unlock, the info panel and the
    // two choices of game mode, which the cancel button closes.
    for (const StarsManager::Item& item : StarsManager::Items()) {
        // The rows are looked up by the item's name, and an item without a row in the arsenal is
        // passed over.
        auto it = arsenal.rows.find(item.name);
        if (it == arsenal.rows.end()) continue;
        faces->RegisterPrompt(Role::Submit, slot(it->second.ok, "uiBtnOKBuy" + std::string(item.name) + "Img"));
        faces->RegisterPrompt(Role::Cancel, slot(it->second.cancel, "uiBtnCancelBuy" + std::string(item.name) + "Img"));
    }
    // The slots of all areas share two names; they stay apart because each one is made under its
    // own area's button.
    for (const WorldTourScene::Area& area : tour.areas) {
        faces->RegisterPrompt(Role::Submit, slot(area.unlock, "uiBtnOKBuyLevel"));
        faces->RegisterPrompt(Role::Cancel, slot(area.cancel, "uiBtnCancelBuyLevel"));
    }
    // The panels from here on have a way out but no single button to confirm, so they get the
    // cancel role alone.
    faces->RegisterPrompt(Role::Cancel, slot(menu.uiBtnCloseInfoPanel, "uiBtnCloseInfoPanelImg"));
    faces->RegisterPrompt(Role::Cancel, slot(menu.uiBtnCloseGameModesPanel, "uiBtnCloseGameModesPanelImg"));
    faces->RegisterPrompt(Role::Cancel,
                          slot(menu.uiBtnCloseTutorialSelectionPanel, "uiBtnCloseTutorialSelectionPanelImg"));
}

// ---- PanelLayout ----------------------------------------------------------------------------------------------

void ControlsPanelBuilder::PanelLayout::OnCloned(const engine::CloneMap& map) {
    for (auto* r : {&card, &body, &padArea, &keysArea, &diagram, &bottomRow, &remapButton, &chord})
        *r = r->Remapped(map);
    fit = fit.Remapped(map);
    noPadPanel = noPadPanel.Remapped(map);
    for (auto& t : tables) t = t.Remapped(map);
    // The point, the side and the radius are plain values and hold for the copy as they are.
    for (Callout& c : callouts) {
        c.holder = c.holder.Remapped(map);
        c.lineRoot = c.lineRoot.Remapped(map);
        c.box = c.box.Remapped(map);
        c.line = c.line.Remapped(map);
        c.dot = c.dot.Remapped(map);
        c.text = c.text.Remapped(map);
        c.group = c.group.Remapped(map);
    }
}

// Works in two stages: sizes that depend on the card's shape are set when the shape changes, while
// the diagram's scale and the callouts are worked out on every call, because the room, the groups
// and the labels in use can change without it.
void ControlsPanelBuilder::PanelLayout::Apply() {
    engine::RectTransform* cardRt = card.get();
    engine::RectTransform* room = cardRt ? cardRt->parentRect() : nullptr;
    if (!room || !padArea || !diagram) return;
    const Vector2 roomSize = room->rect().size();
    // The margin of 1.15 keeps nearly square rooms on the wide card: a room of 1080 by 1200 stays
    // wide because 1200 is below 1242, while 1080 by 1920 is tall.
    const bool tall = roomSize.y > roomSize.x * 1.15f;
    const bool table = noPadPanel && noPadPanel->activeSelf();
    // applied_ forces the first pass, when the remembered shape may happen to equal the real one
    // although nothing has been set yet.
    if (tall != tall_ || table != table_ || !applied_) {
        tall_ = tall;
        table_ = table;
        applied_ = true;
        const Vector2 size = tall ? Vector2{kTallCard.x, table ? kTallCard.y : kTallCardWithPad} : kWideCard;
        cardRt->SetSizeDelta(size);
        // The fitted width is 60 more than the card's, which leaves a margin of 30 on either side
        // when the card is scaled to its parent.
        if (FitInParent* f = fit.get()) f->size = {size.x + 60, size.y};
        // The bottom row: the chord beside the remapping button, or above it on a tall card.
        const float rowHeight = tall ? 200 : 120;
        if (bottomRow) bottomRow->SetSizeDelta({0, rowHeight});
        // Wide: the remapping button a little right of the middle, leaving the chord its room.
        if (remapButton) remapButton->SetAnchoredPosition({tall ? 0.0f : 90.0f, tall ? -42.0f : 0.0f});
        if (chord) {
            // Anchors and pivot change together: centred on a tall card, by its left edge on a
            // wide one. With just one of them changed, the offset set below would be measured from
            // the wrong edge.
            chord->SetAnchors({tall ? 0.5f : 0, 0.5f}, {tall ? 0.5f : 0, 0.5f});
            chord->SetPivot({tall ? 0.5f : 0, 0.5f});
            chord->SetAnchoredPosition({tall ? 0.0f : 16.0f, tall ? 58.0f : 0.0f});
        }
        for (engine::RectTransform* area : {padArea.get(), keysArea.get()})
            if (area) {
                // The areas end 8 units above the bottom row, at 128 on a wide card and 208 on a
                // tall one, and reach up to the top of the body.
                area->SetOffsetMin({0, rowHeight + 8});
                area->SetOffsetMax({0, 0});
            }
        for (const auto& t : tables)
            if (engine::GridLayoutGroup* grid = t.get()) {
                // A tall card has no width for two columns of 600, so it takes a single column of
                // wider and slightly higher cells.
                grid->constraintCount = tall ? 1 : 2;
                grid->cellSize = {tall ? 760.0f : 600.0f, tall ? 46.0f : 42.0f};
            }
    }

    // The diagram as large as the callouts' columns leave room for.
    const Vector2 area = padArea->rect().size();
    const float column = tall ? 172 : 330;
    const float gap = tall ? 12 : 24;
    // The tighter of height and width wins. For a wide area of 1300 by 600 the height allows 576 /
    // 500 = 1.15 and the width (1300 - 708) / 600 = 0.99, so 0.99 is used. The lower bound of 0.3
    // also covers an area that has no size yet: the formula would go negative there, and
    // PlaceCallouts divides by the scale.
    const float scale = std::max(
        0.3f, std::min((area.y - 24) / (kDiagramSize.y + 20), (area.x - 2 * (column + gap)) / (2 * kBodyHalfWidth)));
    diagram->transform().SetLocalScale({scale, scale, 1});
    // Centred in the area, the trigger tops and the body's bottom both inside.
    const float lift = (kDiagramPivot.y - 0.5f) * kDiagramSize.y * scale;
    diagram->SetAnchoredPosition({0, lift});
    // The callouts' layer isn't scaled, so it needs to be told where the diagram's zero point
    // lies, measured from the centre of the area.
    PlaceCallouts(scale, {0, lift}, column, area.y / 2);
}

// Places the labels of each side in a column without changing their order, then draws each line
// back to its element. Labels are positioned in units of the area, lines in units of the diagram,
// so every point crosses between the two through origin and scale.
void ControlsPanelBuilder::PanelLayout::PlaceCallouts(float scale, Vector2 origin, float columnWidth,
                                                      float areaHalfHeight) {
    const float halfWidth = kBodyHalfWidth * scale;
    const float fontSize = tall_ ? 22 : 26;
    // A tall card's narrow column makes room for two lines of text: 2 * 22 + 8 = 52.
    const float height = tall_ ? 2 * fontSize + 8 : kCalloutHeight;
    for (bool right : {false, true}) {
        // The column starts 14 units outside the widest part of the body, and its boxes grow
        // outwards from there.
        const float columnX = right ? halfWidth + 14 : -halfWidth - 14;
        // Each label wants to sit where a line of one fixed slope from its point meets the column: lines of one
        // slope never cross, so the labels keep that order top to bottom.
        struct Placed {
            Callout* c;
            Vector2 point;
            float wanted, y;
        };
        std::vector<Placed> shown;
        for (Callout& c : callouts) {
            // Labels that aren't in use take no place in the column, so the others can move up
            // close to their elements.
            if (c.right != right || !c.holder || !c.holder->activeSelf()) continue;
            Vector2 at = c.at;
            // Read at each placing, so a stick or d-pad that has changed wells takes its callouts
            // along.
            if (engine::RectTransform* g = c.group.get()) at = at + g->anchoredPosition();
            const Vector2 point = origin + at * scale;
            // At scale 1 with the origin at -41.25 and the right column at 314, the button at
            // (175, 112.5) has its point at y 71.25 and wants 71.25 - 0.35 * 139 = 22.6. The one
            // at (217.5, 70) has its point at 28.75 and wants -5.0, so it comes below.
            shown.push_back({&c, point, point.y - kSlope * std::fabs(columnX - point.x), 0});
        }
        // Stable, because some callouts name the same point, such as the whole Y axis and its
        // positive half; ties then keep the same order from one call to the next.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Placed& a, const Placed& b) { return a.wanted > b.wanted; });
        // Limits for the centres of the labels: half a label and 6 units inside the area's edges.
        const float top = areaHalfHeight - height / 2 - 6, bottom = -areaHalfHeight + height / 2 + 6;
        // The normal step is the height and 4 units, and it shrinks when the labels don't fit.
        // With half the area at 300, the centres have 544 units: 12 labels keep the step of 48, 13
        // get 544 / 12 = 45.3. With fewer than two labels there is no step, which also avoids
        // dividing by zero.
        const float step = shown.size() > 1 ? std::min(height + 4, (top - bottom) / float(shown.size() - 1)) : 0;
        // Top down, then bottom up: as near as each can be to where it wants, in order, a step apart.
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i].y = std::min(i == 0 ? top : shown[i - 1].y - step, std::max(shown[i].wanted, bottom));
        // The first pass may push labels below the limit, and this one lifts them back. With a
        // step of 48 and a limit of -272, labels wanting -250 and -260 first get -250 and -298,
        // then -272 and -224 from the bottom up. The cap on the step keeps the lifted stack from
        // passing the top.
        for (size_t i = shown.size(); i-- > 0;) {
            const float floor = i + 1 < shown.size() ? shown[i + 1].y + step : bottom;
            shown[i].y = std::max(shown[i].y, floor);
        }
        for (const Placed& p : shown) {
            Callout& c = *p.c;
            if (engine::Text* t = c.text.get(); t && t->fontSize != int(fontSize)) t->fontSize = int(fontSize);
            if (engine::RectTransform* box = c.box.get()) {
                box->SetAnchoredPosition({columnX, p.y});
                box->SetSizeDelta({columnWidth, height});
            }
            // The line, in the diagram's units: from beside the label to the element's edge, ending on a dot.
            const Vector2 from = (Vector2{columnX + (right ? -8.0f : 8.0f), p.y} - origin) * (1 / scale);
            // The lines live inside the scaled diagram, so both ends are taken back to its units
            // by removing the origin and dividing by the scale.
            Vector2 to = (p.point - origin) * (1 / scale);
            Vector2 d = from - to;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length > c.radius && length > 0) {
                to = to + d * (c.radius / length);
                d = from - to;
                length -= c.radius;
            }
            if (engine::RectTransform* line = c.line.get()) {
                // The line turns about its centre, so it is put halfway between its two ends.
                line->SetAnchoredPosition(to + d * 0.5f);
                // The length scales with the diagram as it should, while the thickness is divided
                // by the scale so that the halo keeps 7 units on the card.
                line->SetSizeDelta({length, 7 / scale});
                // The factor is 180 / pi, since atan2 gives radians and the transform takes
                // degrees.
                line->transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
            }
            if (engine::RectTransform* dot = c.dot.get()) {
                dot->SetAnchoredPosition(to);
                // Undoes the diagram's scale, so the dots have the same size on a small diagram as
                // on a large one.
                dot->transform().SetLocalScale({1 / scale, 1 / scale, 1});
            }
        }
        // Goes over the hidden callouts as well, which the column above left out, since their
        // lines have to disappear. It runs after the placing, so a line that has just come into
        // use is already in position when it is switched on.
        for (Callout& c : callouts)
            if (c.right == right && c.lineRoot && c.holder && c.lineRoot->activeSelf() != c.holder->activeSelf())
                c.lineRoot->SetActive(c.holder->activeSelf());
    }
}

// ---- PadHints -------------------------------------------------------------------------------------------------

void ControlsPanelBuilder::PadHints::LateUpdate() {
    ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance();
    const engine::Controller* c = faces ? faces->currentController : nullptr;
    MenuState* menu = MenuState::Instance();
    const bool inLevel = bar && bar->activeInHierarchy() && !(menu && menu->isMenuOpen);
    const bool pad = inLevel && c && c->type == engine::ControllerType::Joystick;
    // faces can be read without another check, because pad is true only if a controller was found
    // through it.
    const bool aimingNow = pad && faces->player && faces->player->GetButton("Aim");
    // Touches the object only when its state differs, so an unchanged hint isn't switched again in
    // each frame.
    auto show = [](const engine::Ref<SceneObject>& o, bool on) {
        if (o && o->activeSelf() != on) o->SetActive(on);
    };
    // Asks for each picture's own flag and not the one that counts its parents: the strip around
    // them is hidden until this returns true, so a test of the whole hierarchy would keep it
    // hidden for good.
    auto drawn = [](const std::vector<engine::Ref<engine::Image>>& pictures) {
        return std::all_of(pictures.begin(), pictures.end(), [](const engine::Ref<engine::Image>& p) {
            return p && p->sprite && p->sceneObject()->activeSelf();
        });
    };
    // The two strips exclude each other through aimingNow. If the pictures of the one whose turn
    // it is aren't ready, neither is shown.
    show(aim, pad && !aimingNow && drawn(aimPictures));
    show(aiming, aimingNow && drawn(aimingPictures));
    show(dpad, pad);
}

// The same exchange as for PanelLayout: without it, the hints of a cloned HUD would watch the bar
// of the original and switch the original's strips.
void ControlsPanelBuilder::PadHints::OnCloned(const engine::CloneMap& map) {
    bar = bar.Remapped(map);
    for (auto* list : {&aimPictures, &aimingPictures})
        for (auto& p : *list) p = p.Remapped(map);
    aim = aim.Remapped(map);
    aiming = aiming.Remapped(map);
    dpad = dpad.Remapped(map);
}

}  // namespace Korvane::Tessalon
