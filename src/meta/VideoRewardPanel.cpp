/*
 * Builds the grid of ladder steps once, then on each update compares the stored time of the next
 * video with the clock to open or close the watch button. The result is kept in bfree, which the
 * button's look and the confirm handler both follow. SetAllMemberValue has to run before InitUI,
 * which works on the references it finds.
 */
#include "meta/VideoRewardPanel.h"

#include <string>

#include "app/UI.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "meta/AdManager.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"

namespace {

void SetTextOf(eng::Node* n, const char* path, const std::string& s) {
    if (eng::Node* c = n ? n->Find(path) : nullptr)
        if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

}  // namespace

// Steps count from 1. With step 4 on offer, cells 1 to 3 show Done, cell 4 is highlighted and the
// later ones show neither.
void VideoSon::Init(int index) {
    const auto [kind, num] = AdManager::LadderPrize(index);
    if (eng::Image* i = Icon.get()) i->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(kind));
    if (eng::Text* t = CountText.get()) t->text = "x" + std::to_string(num);
    if (eng::Text* t = StepText.get()) t->text = std::to_string(index);
    const int step = AdManager::LadderStep();
    if (eng::Image* h = Highlight.get()) h->node()->SetActive(index == step);
    if (eng::Node* d = Done.get()) d->SetActive(index < step);
}

void VideoRewardPanel::SetAllMemberValue() {
    wait_ = Control<eng::Text>("bg/Wait");
    if (eng::Node* n = node()->Find("bg/WatchBtn")) confirm_ = eng::Ref<eng::Node>(n);
    if (eng::Node* n = node()->Find("bg/Steps")) grid_ = eng::Ref<eng::Node>(n);
    BindButton("bg/WatchBtn", &VideoRewardPanel::OnConfirm);
    BindButton("bg/CloseButton", &VideoRewardPanel::OnCloseButton);
}

void VideoRewardPanel::InitUI() {
    panel = eng::Ref<VideoRewardPanel>(this);
    SetTextOf(node(), "bg/Title", GameUI::Caption("videoText1"));
    SetTextOf(node(), "bg/Remark", GameUI::Caption("videoText2"));
    SetTextOf(node(), "bg/WatchBtn/Label", GameUI::Caption("videoWatch"));
    if (eng::Node* grid = grid_.get())
        for (int i = 1; i <= AdManager::kLadderSteps; ++i) {
            eng::Node* n = eng::Resources::Instantiate(kSonTemplate, grid);
            if (!n) break;
            n->name = "Step" + std::to_string(i);
            n->SetActive(true);
            // Three cells to a row, filled from the top left: step 1 sits at (-180, 170), step 5
            // at (0, 0), step 9 at (180, -170).
            n->SetLocalPosition({-180.f + 180.f * ((i - 1) % 3), 170.f - 170.f * ((i - 1) / 3), 0});
            n->GetComponent<VideoSon>()->Init(i);
        }
    ShowWait();
}

void VideoRewardPanel::OnUpdate() { ShowWait(); }

void VideoRewardPanel::ShowWait() {
    const long long left = DataManager::GetUserDataT("DB_VideoNextTime") - Util::GetNowTime();
    // Called on every update, so the label and sprite are touched only when the remaining time has
    // changed.
    if (left == shownFor_) return;
    shownFor_ = left;
    // Zero already counts as free: a next time of 1000 leaves 10 at 990 and opens the button at
    // 1000.
    bfree = left <= 0;
    if (eng::Text* t = wait_.get()) {
        t->node()->SetActive(!bfree);
        t->text = GameUI::Caption("videoText3") + " " + MapUI::FormatCountdown(static_cast<int>(left));
    }
    if (eng::Node* b = confirm_.get()) {
        if (auto* button = b->GetComponent<eng::Button>()) button->interactable = bfree;
        if (auto* img = b->GetComponent<eng::Image>()) img->sprite = eng::Resources::LoadSprite(bfree ? "Art/ui/button_purple" : "Art/ui/button_grey");
    }
}

void VideoRewardPanel::OnConfirm() {
    // The wait is checked here too, so the rest between videos doesn't hang on the button's state
    // alone.
    if (!bfree) return;
    DataManager::Instance().iNoticePanelType = 3;
    UI::OpenPanelIfBuilt(UIPanelType::NoticePanel);
}
