/*
 * Runs a seven-day round of claims from stored values: a mark for the calendar day, the number of
 * days claimed in this round, and a round number. RewardID both checks and pays; ClickDay calls it
 * and goes on to the animation and the redraw only when something was granted. OnStart fills in
 * the buttons once, while Refresh derives masks and highlight from the stored values and can be
 * run again after a claim.
 */
#include "meta/GGqiandaoUI.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;

std::string DayButton(int day) { return "BtnDay" + std::to_string(day); }

void SetTextOf(eng::Node* n, const char* path, const std::string& s) {
    if (eng::Node* c = n ? n->Find(path) : nullptr)
        if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

}  // namespace

// The day is part of the key, so the mark needs no reset: a new day reads a key that has not been
// written yet.
bool GGqiandaoUI::CanClaimToday() { return DM::GetUserDataI("DB_GGQianDaoBooL" + Util::GetNowTime_Day()) != 1; }

std::pair<int, int> GGqiandaoUI::RewardID(int day) {
    // With 3 days claimed only day 4 gets through; a second claim on the same day is refused by
    // the mark.
    if (!CanClaimToday() || day != DM::GetUserDataI("DB_GGQianDaoCount") + 1 || day > kDays) return {0, 0};
    const ConfigTable& t = DataManager::Instance().dDataSigninGG;
    const int kind = ::CellInt(t, std::to_string(day), "reward"), num = ::CellInt(t, std::to_string(day), "number");
    // The day's mark, the count and the prize in one store write.
    DM::SaveUserDate("DB_GGQianDaoBooL" + Util::GetNowTime_Day(), 1);
    if (day == kDays) {
        DM::SaveUserDate("DB_GGQianDaoCount", 0);
        // The round number goes 1, 2, 3 and back to 1: 1 % 3 + 1 is 2, and 3 % 3 + 1 is 1.
        DM::SaveUserDate("DB_GGQianDao", DM::GetUserDataI("DB_GGQianDao", 1) % 3 + 1);
    } else {
        DM::SaveUserDate("DB_GGQianDaoCount", day);
    }
    ChinaPay::addRewardAll(kind, num, nullptr, false, "free", "ggqiandao", "0");
    return {kind, num};
}

void GGqiandaoUI::OnStart() {
    action = eng::Ref<GGqiandaoUI>(this);
    if (eng::Text* t = Title.get()) t->text = GameUI::Caption("GGqiandaoTitle");
    const eng::Ref<GGqiandaoUI> self(this);
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->Close(); });
    const ConfigTable& t = DataManager::Instance().dDataSigninGG;
    for (int day = 1; day <= kDays; ++day) {
        eng::Node* b = Days ? Days->Find(DayButton(day)) : nullptr;
        if (!b) continue;
        const std::string row = std::to_string(day);
        SetTextOf(b, "Day", GameUI::Caption("qiandaoDay", row));
        // The amount and icon on the button come from their own columns, apart from the "number"
        // and "reward" columns that RewardID pays from.
        SetTextOf(b, "Count", "x" + std::to_string(::CellInt(t, row, "inumber1")));
        if (eng::Node* i = b->Find("Icon"))
            i->GetComponent<eng::Image>()->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(::CellInt(t, row, "icon")));
        if (auto* button = b->GetComponent<eng::Button>()) button->onClick = [self, day] {
            if (self) self->ClickDay(day);
        };
    }
    Refresh();
}

void GGqiandaoUI::Refresh() {
    const int claimed = DM::GetUserDataI("DB_GGQianDaoCount");
    const bool today = CanClaimToday();
    for (int day = 1; day <= kDays; ++day)
        if (eng::Node* b = Days ? Days->Find(DayButton(day)) : nullptr) {
            if (eng::Node* m = b->Find("Mask")) m->SetActive(day <= claimed);
            // Once today's claim is made no day is highlighted, because `today` is then false.
            if (eng::Node* h = b->Find("Highlight")) h->SetActive(today && day == claimed + 1);
        }
}

void GGqiandaoUI::ClickDay(int day) {
    const auto [kind, num] = RewardID(day);
    // RewardID answers {0, 0} for a refused day, so there is nothing to animate or redraw.
    if (num == 0) return;
    eng::Node* b = Days ? Days->Find(DayButton(day)) : nullptr;
    BaseUIAnimation::ShowProp(b ? b : node(), kind, num);
    // After the seventh claim the stored count is already 0, so this call takes all masks off. The
    // loop below has to come after it.
    Refresh();
    // A seventh claim masks the whole week until the new one shows next time.
    if (day == kDays)
        for (int d = 1; d <= kDays; ++d)
            if (eng::Node* m = Days ? Days->Find(DayButton(d) + "/Mask") : nullptr) m->SetActive(true);
    // The window can be open without a map; when there is one, its sign-in mark and its totals
    // have to catch up with the prize.
    if (MapUI* map = MapUI::action.get()) {
        map->RefreshGGSign();
        map->LoadGold(true);
        map->LoadLove();
    }
}

void GGqiandaoUI::Close() {
    if (state() == EnumObjectState::Closing) return;
    BaseUIAnimation::ReleaseAnimation(*this, false, false);
}
