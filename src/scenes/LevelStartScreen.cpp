/*
 * Builds the screen that opens over the map before a level starts, with four booster slots, a play
 * button and a close button. OpenLevelStart turns off the map's buttons, links the slots to the
 * screen through the shared PlaySkillSelect::hooks and, on some levels, points an arrow at one
 * slot. While ClickGuide is above 0, Play only stresses the hint. Once it is 0, Update clears the
 * hint away and Play changes to the game scene. Close gives the map its buttons back and destroys
 * the screen.
 */
#include "scenes/LevelStartScreen.h"

#include <array>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/BaseUIAnimation.h"
#include "app/PlaySkillSelect.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "level/GameUI.h"
#include "level/LevelManager.h"
#include "level/SkillView.h"
#include "scenes/SkillTemplates.h"
#include "scenes/UiKit.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

constexpr const char* kSlotTemplate = "Prefabs/UI/SelectSkillObj";
constexpr float kSlotGap = 146;
constexpr float kSlotsY = 10;
constexpr float kPanelY = 130;
constexpr float kBoostersY = 165;  // the caption over the slots
constexpr float kArrowY = 98;      // the hint arrow's lowest point: its tip on the slots' top edge
constexpr float kHintBob = 16;
constexpr float kHintStep = 0.6f;

// Levels that point the player at a slot: the hint's number (slot 1 to 3, or 4 for slot 0).
int HintFor(int level) {
    switch (level) {
        case 16: return 1;
        case 28: return 2;
        case 61: return 3;
        case 81: return 4;
        // 0 has to mean no hint, which is why slot 0 goes by the number 4.
        default: return 0;
    }
}

class LevelStart : public eng::Component {
public:
    // The ClickGuide hook hands out a reference to this field, so a write through it is seen by
    // Update and Play.
    int ClickGuide = 0;
    // Set once Play has started the scene change; from then on another Play or a Close does
    // nothing.
    bool bLoveFly = false;
    std::vector<eng::Ref<eng::Button>> paused;  // the map's buttons, off while the screen shows
    // These stay empty on levels without a hint, so each use tests the ref first.
    eng::Ref<Node> hint, hintSlot, hintText;

    void Update() override {
        // With ClickGuide at 0 the lines below run on each update, even where there was no hint;
        // repeating them changes nothing.
        if (ClickGuide != 0) return;
        if (Node* h = hint.get()) h->SetActive(false);
        if (Node* t = hintText.get()) t->SetActive(false);
        if (Node* slot = hintSlot.get()) slot->tag = "Untagged";
    }

    void Play() {
        if (bLoveFly) return;
        // The hint waits for its slot to be ticked: Play says so rather than doing nothing.
        if (ClickGuide > 0) {
            if (Node* t = hintText.get()) {
                t->SetActive(true);
                // A tap during an earlier punch would start from a half-punched scale, so that
                // tween is stopped and the scale put back to 1 first.
                eng::Tweens::Kill(t);
                t->SetLocalScale(1);
                eng::DOPunchScale(t, {0.15f, 0.15f, 0}, 0.4f, 6, 1);
            }
            if (Node* slot = hintSlot.get()) eng::DOPunchScale(slot, {0.2f, 0.2f, 0}, 0.4f, 6, 1);
            return;
        }
        bLoveFly = true;
        BaseUIAnimation::PlaySound("ButtonClick");
        // The routine runs on RoutineHost and not on this component, so it does not hang on the
        // life of this screen's node.
        RoutineHost::Instance().StartCoroutine(SceneManagers::IEChangeScene(EnumSceneType::GameScene));
    }

    void Close() {
        if (bLoveFly) return;
        for (const eng::Ref<eng::Button>& b : paused)
            if (b) b->interactable = true;
        eng::Destroy(node());
    }
};

}  // namespace

// Does nothing for a null canvas or while a LevelStart node is still under it, so a second tap
// does not stack another screen.
void OpenLevelStart(Node* canvas, int level) {
    if (!canvas || canvas->FindDeep("LevelStart")) return;
    if (!eng::Resources::HasTemplate(kSlotTemplate)) RegisterSkillSelectTemplate();
    LevelManager::Instance().iNowSelectLevelIndex = level;  // the slots' free uses go by it
    // No booster is ticked when the screen opens.
    for (int i = 0; i < 4; ++i) DataManager::SaveUserDate("DB_Skill_Select_" + std::to_string(i), 0);

    std::vector<eng::Button*> buttons;
    // Collected before the screen's own nodes exist, so the list holds the map's buttons and none
    // of the slots or buttons made below.
    canvas->GetComponentsInChildren(buttons);
    Node* root = Blocker("LevelStart", canvas, "Art/ui/dim");
    auto* screen = root->AddComponent<LevelStart>();
    for (eng::Button* b : buttons)
        if (b->interactable) {
            // Only buttons that were on are remembered, so Close does not switch on one that was
            // already off.
            b->interactable = false;
            screen->paused.emplace_back(b);
        }
    // The hooks and the handlers can outlive the screen, so they hold a checked ref instead of the
    // raw pointer.
    const eng::Ref<LevelStart> self(screen);
    BackKey::Closes(*screen, [self] { if (self) self->Close(); });
    // With the screen gone this answers true, the same as when the level is already starting.
    PlaySkillSelect::hooks.bLoveFly = [self] { return !self || self->bLoveFly; };
    PlaySkillSelect::hooks.ClickGuide = [self]() -> int& {
        // The hook must return a reference even when the screen is gone, and this spare int serves
        // for that.
        static int none = 0;
        return self ? self->ClickGuide : none;
    };
    PlaySkillSelect::hooks.OpenPanel = SkillView::OpenPurchase;

    // Its ribbon lies exactly over the level ribbon of the screen behind, so one "Level N" shows.
    Node* panel = Box("Panel", root, {0, kPanelY}, {640, 560});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    // Panel at 130 plus 250 gives y = 380, and the title 130 + 258 = 388, the heights
    // BuildMapScene uses for its own ribbon and title.
    Picture(Box("Ribbon", panel, {0, 250}, {560, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", panel, {0, 258}, {480, 80}), 48, GameUI::Caption("PlayUILevelTitle", std::to_string(level)));
    Label(Box("Boosters", panel, {0, kBoostersY}, {560, 44}), 28, GameUI::Caption("PlayUIBoosters"), kCream);

    std::array<Node*, 4> slots{};
    for (int i = 0; i < 4; ++i) {
        Node* slot = eng::Resources::Instantiate(kSlotTemplate, panel);
        // Centres the row on the panel: i = 0 to 3 gives x = -219, -73, 73 and 219.
        slot->SetLocalPosition({(static_cast<float>(i) - 1.5f) * kSlotGap, kSlotsY, 0});
        slot->SetActive(true);
        slot->GetComponent<PlaySkillSelect>()->SetType(i);
        slots[static_cast<std::size_t>(i)] = slot;
    }

    screen->ClickGuide = HintFor(level);
    if (screen->ClickGuide > 0) {
        // Hints 1 to 3 are slot indices already, and 4 % 4 = 0 brings hint 4 to slot 0.
        Node* target = slots[static_cast<std::size_t>(screen->ClickGuide % 4)];
        target->tag = Node::kHintTag;
        screen->hintSlot = target;
        // The arrow sits between the caption and the slot, its tip on the slot's top edge.
        Node* arrow = Box("ArrowGuide", panel, {target->localPosition().x, kArrowY}, {48, 48});
        Picture(arrow, "Art/ui/icon_play")->color = kGold;
        arrow->SetLocalEulerAngles({0, 0, -90});
        // The arrow starts at its lowest point and bobs between y = 98 and 114 without end, so it
        // does not dip into the slot.
        eng::DOLocalMoveY(arrow, kArrowY + kHintBob, kHintStep)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
        screen->hint = arrow;
        Node* why = Box("HintText", panel, {0, -105}, {600, 40});
        Label(why, 22, GameUI::Caption("PlayUIBoosterHint"), kGold);
        why->SetActive(false);
        screen->hintText = why;
    }

    Node* play = TextButton("PlayBtn", panel, {0, -190}, {300, 100}, "Art/ui/button_green", GameUI::Caption("PlayUIStarBtnText"), 44);
    play->GetComponent<eng::Button>()->onClick = [self] { if (self) self->Play(); };
    Node* close = Box("CloseBtn", panel, {290, 250}, {70, 70});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {40, 40}), "Art/ui/icon_close");
    close->AddComponent<eng::Button>()->onClick = [self] { if (self) self->Close(); };

    root->SetLocalScale(0.8f);
    // OutBack runs a little past full size before it settles at 1, which gives the pop.
    eng::DOScale(root, 1, 0.25f)->SetEase(eng::Ease::OutBack);
    BaseUIAnimation::PlaySound("ui_popup_start_level_appear");
}
