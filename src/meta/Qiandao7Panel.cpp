/*
 * Runs the seven-day sign-in: it lays out seven day cells, grants the current day's prizes and
 * hands over to the start panel on exit. PayManager::SignDay7 gives the day of the run, while
 * marks in the user data say which days are done and whether today's date is used up. A tap goes
 * through OnBtn1 to Claim, which changes the store without touching the panel; Reward then shows
 * the result and starts the delayed close. InitUI must have filled days_ for the claimed cell to
 * be animated.
 */
#include "meta/Qiandao7Panel.h"

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/Util.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/flow/LevelManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;

// The date is part of the key, so a new date starts out unsigned without a reset.
bool SignedToday() { return DM::GetUserDataI("DB_SignOK7" + Util::GetNowTime_Day()) == 1; }

// "kind|amount" pairs joined by `sep`; a part that is not such a pair is skipped.
std::vector<std::pair<int, int>> SplitPrizes(const std::string& cell, char sep) {
    // With sep 'F', "3|100F2|5" gives {3, 100} and {2, 5}. An empty cell is read as one empty
    // part, has no bar and gives an empty list.
    std::vector<std::pair<int, int>> out;
    size_t from = 0;
    while (from <= cell.size()) {
        // When no separator is left, find returns npos, the largest size_t, and min cuts it to the
        // cell's end. The next from is then size + 1, which ends the loop.
        const size_t to = std::min(cell.find(sep, from), cell.size());
        const std::string part = cell.substr(from, to - from);
        const size_t bar = part.find('|');
        int kind = 0, num = 0;
        if (bar != std::string::npos && ParseInt(part.substr(0, bar), kind) && ParseInt(part.substr(bar + 1), num))
            out.emplace_back(kind, num);
        from = to + 1;
    }
    return out;
}

}  // namespace

std::vector<std::pair<int, int>> Qiandao7Panel::Prizes(int day) {
    return SplitPrizes(::Cell(DataManager::Instance().dDataSignmap7, std::to_string(day), "reward"), 'F');
}

void qiandaobj::Initqiandao(int index) {
    day = index;
    const auto prizes = Qiandao7Panel::Prizes(index);
    // The cell has room for the first prize alone, though Claim grants the whole list. With no
    // prizes, picture and count stay as the template has them.
    if (!prizes.empty()) {
        if (eng::Image* i = Icon.get()) i->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(prizes[0].first));
        if (eng::Text* t = CountText.get()) t->text = "x" + std::to_string(prizes[0].second);
    }
    if (eng::Text* t = DayText.get()) t->text = GameUI::Caption("qiandaoDay", std::to_string(index));
    if (eng::Node* d = Done.get()) d->SetActive(DM::GetUserDataI("DB_iqiandao7" + std::to_string(index)) == 1);
    if (eng::Image* h = Highlight.get()) h->node()->SetActive(index == PayManager::SignDay7());
}

void qiandaobj::ShowDone() {
    eng::Node* d = Done.get();
    if (!d) return;
    d->SetActive(true);
    // Starts at double size and settles to 1 within 0.3 seconds, like a stamp being pressed on.
    d->SetLocalScale(2);
    eng::DOScale(d, 1, 0.3f)->SetEase(eng::Ease::OutBack);
}

void Qiandao7Panel::SetAllMemberValue() {
    title_ = Control<eng::Text>("bg/Title");
    remark_ = Control<eng::Text>("bg/Remark");
    claimText_ = Control<eng::Text>("bg/OpenBtn/Label");
    if (eng::Node* n = node()->Find("bg/OpenBtn")) claim_ = eng::Ref<eng::Node>(n);
    if (eng::Node* n = node()->Find("bg/Days")) days = eng::Ref<eng::Node>(n);
    BindButton("bg/OpenBtn", &Qiandao7Panel::OnBtn1);
    BindButton("bg/CloseButton", &Qiandao7Panel::OnCloseButton);
}

void Qiandao7Panel::InitUI() {
    panel = eng::Ref<Qiandao7Panel>(this);
    if (eng::Text* t = title_.get()) t->text = GameUI::Caption("qiandaoText1");
    if (eng::Text* t = remark_.get()) t->text = GameUI::Caption("qiandaoText2");
    if (eng::Text* t = claimText_.get()) t->text = GameUI::Caption("qiandaoText3");
    days_.clear();
    if (eng::Node* parent = days.get())
        for (int d = 1; d <= 7; ++d) {
            eng::Node* n = eng::Resources::Instantiate(kDayTemplate, parent);
            // Stopping here rather than skipping keeps days_ without gaps, so that days_[d - 1] is
            // day d, which Reward counts on.
            if (!n) break;
            n->name = "Day" + std::to_string(d);
            n->SetActive(true);
            // Three over three, the seventh day across the bottom.
            const int row = (d - 1) / 3, col = (d - 1) % 3;
            // Day 5 has row 1 and column 1 and lands at (0, -85); day 1 is at (-180, 130).
            n->SetLocalPosition(d == 7 ? eng::Vec3{0, -300, 0} : eng::Vec3{-180.f + 180.f * col, 130.f - 215.f * row, 0});
            if (d == 7) n->SetLocalScale({1.9f, 1, 1});
            auto* obj = n->GetComponent<qiandaobj>();
            obj->Initqiandao(d);
            // The seventh cell is stretched 1.9 times in width. Its picture, texts and done mark
            // get the inverse, 1.9 * (1 / 1.9) = 1, so they are not drawn wide. Parts the template
            // lacks are null and skipped.
            if (d == 7)
                for (eng::Node* c : {obj->Icon ? obj->Icon->node() : nullptr, obj->DayText ? obj->DayText->node() : nullptr,
                                     obj->CountText ? obj->CountText->node() : nullptr, obj->Done.get()})
                    if (c) c->SetLocalScale({1 / 1.9f, 1, 1});
            days_.emplace_back(obj);
        }
    // A finished run or a signature on today's date leaves the button grey and dead from the
    // start.
    SetClaimable(PayManager::SignDay7() <= 7 && !SignedToday());
}

// Switches the input and the sprite together, so the button's look agrees with whether it takes a
// tap.
void Qiandao7Panel::SetClaimable(bool on) {
    eng::Node* b = claim_.get();
    if (!b) return;
    if (auto* button = b->GetComponent<eng::Button>()) button->interactable = on;
    if (auto* img = b->GetComponent<eng::Image>()) img->sprite = eng::Resources::LoadSprite(on ? "Art/ui/button_green" : "Art/ui/button_grey");
}

std::vector<std::pair<int, int>> Qiandao7Panel::Claim() {
    const int c = PayManager::SignDay7();
    // Claim is static and can be called without the panel, so it tests for itself what InitUI used
    // to set the button.
    if (SignedToday() || c > 7) return {};
    // The prizes and the marks go in the same store write: a crash keeps both or neither.
    const auto prizes = Prizes(c);
    for (const auto& [kind, num] : prizes) ChinaPay::addRewardAll(kind, num, nullptr, false, "free", "qiandao", "0");
    DM::SaveUserDate("DB_iqiandao7" + std::to_string(c), 1);
    // Claiming day 3 saves 4 here and marks "DB_iqiandao73"; claiming day 7 saves 8.
    DM::SaveUserDate("DB_iqiandao7Count", c + 1);
    DM::SaveUserDate("DB_SignOK7" + Util::GetNowTime_Day(), 1);
    return prizes;
}

void Qiandao7Panel::OnBtn1() {
    if (claimed_) return;
    // Read before Claim, which moves the stored count on, because Reward needs the day just
    // claimed.
    const int c = PayManager::SignDay7();
    const auto prizes = Claim();
    // An empty list means there is nothing to show, so claimed_ stays false and the panel stays
    // open.
    if (prizes.empty()) return;
    claimed_ = true;
    SetClaimable(false);
    Reward(c, prizes);
    // The map may not exist. If it does, its sign dot and its shown amounts are reloaded after the
    // grant has changed them.
    if (MapUI* map = MapUI::action.get()) {
        map->RefreshSignDot();
        map->LoadGold(true);
        map->LoadGB(true);
        map->LoadLove();
    }
}

void Qiandao7Panel::Reward(int c, const std::vector<std::pair<int, int>>& prizes) {
    // c counts from 1. A day without a cell gives null, and the prizes are then shown at the
    // panel's own node.
    qiandaobj* entry = c >= 1 && c <= static_cast<int>(days_.size()) ? days_[static_cast<size_t>(c - 1)].get() : nullptr;
    BaseUIAnimation::ShowProps(entry ? entry->node() : node(), prizes);
    if (entry) entry->ShowDone();
    StartCoroutine(CloseSoon());
}

eng::Routine Qiandao7Panel::CloseSoon() {
    co_await eng::WaitForSeconds(kCloseAfter);
    // After the wait the UI may be gone or another panel may lie on top, and ClosePanel without
    // this test could close the wrong one.
    if (UI* ui = UI::TryInstance(); ui && ui->GetTopPanelType() == UIPanelType::Qiandao7Panel) ui->ClosePanel(true, false);
}

void Qiandao7Panel::OnExit() {
    DataManager& dm = DataManager::Instance();
    UI* ui = UI::TryInstance();
    // Play opens only if no panel is left, so it does not cover one that is still up.
    const bool none = !ui || ui->GetPanelCount() == 0;
    // The first close with eleven levels passed leads on to level 12.
    if (DM::GetUserDataI("DB_iNowPassLevelID") == 11 && DM::GetUserDataI("DB_qiandaoone") == 0) {
        DM::SaveUserDate("DB_qiandaoone", 1);
        LevelManager::Instance().iNowSelectLevelIndex = 12;
        dm.bOpenPlayforSign = false;
        if (none && ui) ui->OpenPanel(UIPanelType::Play);
        return;
    }
    if (dm.bOpenPlayforSign) {
        // Cleared even when Play does not open here, so a later exit does not act on an old
        // request.
        dm.bOpenPlayforSign = false;
        if (none && ui) ui->OpenPanel(UIPanelType::Play);
    }
}
