/*
 * Opens a popup over the map that starts a level, and holds its state until it is closed or the
 * game scene takes over. OpenLevelStart clears the saved booster ticks, switches off the map's
 * live buttons, and builds the panel with four booster slots. The slots talk to the screen through
 * the PlaySkillSelect hooks, which read its launch flag and share its ClickGuide counter by
 * reference. While that counter is above zero Play does nothing, so a hinted slot has to be dealt
 * with first. Close undoes the button lock and destroys the tree.
 */
#include "scenes/templates/LevelStartScreen.h"

#include <array>
#include <string>
#include <vector>

#include "app/BaseUIAnimation.h"
#include "app/PlaySkillSelect.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/hud/SkillView.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

constexpr const char* kSlotTemplate = "Prefabs/UI/SelectSkillObj";
constexpr float kSlotGap = 146;
constexpr float kSlotsY = 10;
constexpr float kHintBob = 50;
constexpr float kHintStep = 0.6f;

// Levels that point the player at a slot: the hint's number (slot 1 to 3, or 4 for slot 0).
int HintFor(int level) {
    // Slot 0 is given as 4 because 0 already means no hint.
    switch (level) {
        case 16: return 1;
        case 28: return 2;
        case 61: return 3;
        case 81: return 4;
        default: return 0;
    }
}

class LevelStart : public eng::Component {
public:
    int ClickGuide = 0;
    bool bLoveFly = false;
    std::vector<eng::Ref<eng::Button>> paused;  // the map's buttons, off while the screen shows
    eng::Ref<Node> hint;

    void Update() override {
        // ClickGuide is changed from outside through the hook, so the arrow is checked here on
        // every update and hidden once the count is back to 0.
        if (Node* h = hint.get(); h && ClickGuide == 0) h->SetActive(false);
    }

    void Play() {
        // The hint waits for its slot to be ticked.
        if (bLoveFly || ClickGuide > 0) return;
        // Set before the scene change starts, so a second tap on Play cannot start another one and
        // Close no longer works.
        bLoveFly = true;
        BaseUIAnimation::PlaySound("ButtonClick");
        RoutineHost::Instance().StartCoroutine(SceneManagers::IEChangeScene(EnumSceneType::GameScene));
    }

    void Close() {
        if (bLoveFly) return;
        // A map button may have been destroyed in the meantime, hence the test on each reference.
        for (const eng::Ref<eng::Button>& b : paused)
            if (b) b->interactable = true;
        eng::Destroy(node());
    }
};

}  // namespace

void OpenLevelStart(Node* canvas, int level) {
    // A second call while the screen is still up does nothing, so the map's buttons are not
    // collected twice.
    if (!canvas || canvas->FindDeep("LevelStart")) return;
    if (!eng::Resources::HasTemplate(kSlotTemplate)) RegisterSkillSelectTemplate();
    LevelManager::Instance().iNowSelectLevelIndex = level;  // the slots' free uses go by it
    // No booster is ticked when the screen opens.
    for (int i = 0; i < 4; ++i) DataManager::SaveUserDate("DB_Skill_Select_" + std::to_string(i), 0);

    // Gathered before the screen's own buttons exist, so those stay out of the list. A button that
    // was already off is not remembered either, or Close would wrongly switch it on.
    std::vector<eng::Button*> buttons;
    canvas->GetComponentsInChildren(buttons);
    Node* root = Blocker("LevelStart", canvas, "Art/ui/dim");
    auto* screen = root->AddComponent<LevelStart>();
    for (eng::Button* b : buttons)
        if (b->interactable) {
            b->interactable = false;
            screen->paused.emplace_back(b);
        }
    const eng::Ref<LevelStart> self(screen);
    // The hooks outlive the screen. Once it is gone this answers true, the same as after Play was
    // pressed.
    PlaySkillSelect::hooks.bLoveFly = [self] { return !self || self->bLoveFly; };
    PlaySkillSelect::hooks.ClickGuide = [self]() -> int& {
        // The hook must return a reference even when the screen is gone, so a static int stands in
        // for its counter.
        static int none = 0;
        return self ? self->ClickGuide : none;
    };
    PlaySkillSelect::hooks.OpenPanel = uikit::OpenPanelIfBuilt;

    Node* panel = Box("Panel", root, {0, 40}, {640, 560});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    Picture(Box("Ribbon", panel, {0, 250}, {520, 120}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", panel, {0, 258}, {480, 80}), 48, GameUI::Caption("PlayUILevelTitle", std::to_string(level)));
    Label(Box("Boosters", panel, {0, 150}, {560, 44}), 28, "Boosters", kCream);

    std::array<Node*, 4> slots{};
    for (int i = 0; i < 4; ++i) {
        Node* slot = eng::Resources::Instantiate(kSlotTemplate, panel);
        // Centres the row: slots 0 to 3 land at x -219, -73, 73 and 219.
        slot->SetLocalPosition({(static_cast<float>(i) - 1.5f) * kSlotGap, kSlotsY, 0});
        slot->SetActive(true);
        slot->GetComponent<PlaySkillSelect>()->SetType(i);
        slots[static_cast<std::size_t>(i)] = slot;
    }

    screen->ClickGuide = HintFor(level);
    if (screen->ClickGuide > 0) {
        // Hint 4 gives 4 % 4 = 0, the first slot; 1 to 3 stay as they are.
        const Node* target = slots[static_cast<std::size_t>(screen->ClickGuide % 4)];
        Node* arrow = Box("ArrowGuide", panel, {target->localPosition().x, kSlotsY + 120}, {56, 56});
        Picture(arrow, "Art/ui/icon_play")->color = kGold;
        arrow->SetLocalEulerAngles({0, 0, -90});
        // Swings between y 130 and 180 for as long as the arrow lives.
        eng::DOLocalMoveY(arrow, kSlotsY + 120 + kHintBob, kHintStep)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
        screen->hint = arrow;
    }

    Node* play = TextButton("PlayBtn", panel, {0, -190}, {300, 100}, "Art/ui/button_green", GameUI::Caption("PlayUIStarBtnText"), 44);
    play->GetComponent<eng::Button>()->onClick = [self] { if (self) self->Play(); };
    Node* close = Box("CloseBtn", panel, {290, 250}, {70, 70});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {40, 40}), "Art/ui/icon_close");
    close->AddComponent<eng::Button>()->onClick = [self] { if (self) self->Close(); };

    root->SetLocalScale(0.8f);
    eng::DOScale(root, 1, 0.25f)->SetEase(eng::Ease::OutBack);
    BaseUIAnimation::PlaySound("ui_popup_start_level_appear");
}
