/*
 * Shows the settings window and supplies the on/off rows that other windows can reuse. SettingOn
 * is the one place a setting is read, asking the live sound or music controller first and the
 * saved data otherwise. A tap on a row runs Flip, which changes the setting by the same route, and
 * then SwitchView::Show, which redraws the row from SettingOn. The row keeps no on/off state of
 * its own, so what it shows comes from the setting itself.
 */
#include "scenes/templates/SettingsScreen.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/MusicController.h"
#include "app/LanguagepanScript.h"
#include "app/SoundController.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "scenes/templates/UiKit.h"
#include "scenes/art/Art.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

// Distance of the knob from the slider's middle. The knob is 62 wide, so its edge reaches 38 + 31
// = 69, inside the slider's half width of 75.
constexpr float kKnobTravel = 38;

// The colour-symbols row shows a red bubble as the board will draw it.
eng::SpritePtr Icon(Setting which) {
    switch (which) {
        case Setting::Sound: return eng::Resources::LoadSprite("Art/ui/icon_sound");
        case Setting::Music: return eng::Resources::LoadSprite("Art/ui/icon_music");
        case Setting::ColourSymbols:
            // The bubble array can still be empty, and taking its first entry would then be out of
            // range, so the settings icon is used instead.
            return art::BubbleSpriteArray().empty() ? eng::Resources::LoadSprite("Art/ui/icon_settings") : art::BubbleSpriteArray()[0];
    }
    return nullptr;
}

// The id looks up the caption and also names the row's node, as in "SwitchSettingsSound".
const char* CaptionId(Setting which) {
    switch (which) {
        case Setting::Sound: return "SettingsSound";
        case Setting::Music: return "SettingsMusic";
        case Setting::ColourSymbols: return "SettingsSymbols";
    }
    return "";
}

void Flip(Setting which) {
    // The new value is worked out once, before anything changes, because SettingOn would answer
    // differently afterwards.
    const bool on = !SettingOn(which);
    switch (which) {
        case Setting::Sound:
            // A live controller is told to switch; the saved value is written directly only when
            // there is none. SettingOn chooses in the same way, so the two must be changed
            // together.
            if (SoundController* s = SoundController::action.get())
                on ? s->SoundON() : s->SoundOFF();
            else
                DataManager::SaveUserDate("DB_SoundSwitch", on ? 1 : 0);
            break;
        case Setting::Music:
            if (MusicController* m = MusicController::instance.get())
                on ? m->MusicON() : m->MusicOFF();
            else
                DataManager::SaveUserDate("DB_MusicSwitch", on ? 1 : 0);
            break;
        case Setting::ColourSymbols:
            // Unlike sound and music this has no controller, so the saved value is all there is.
            // The art is redrawn before Flip returns, and the Show that follows a tap then picks
            // up the new bubble for the icon.
            DataManager::SaveUserDate("DB_ColourSymbols", on ? 1 : 0);
            art::GenerateArt({.colourSymbols = on});  // the next board is drawn with them
            break;
    }
}

// Shows the slider as the setting stands: green with the knob right when on.
class SwitchView : public eng::Component {
public:
    Setting which = Setting::Sound;
    eng::Ref<eng::Image> track;
    eng::Ref<Node> knob;
    eng::Ref<eng::Text> state;
    eng::Ref<eng::Image> icon;

    void Show(bool animate) {
        // Everything below follows from this one reading, so Show can be repeated at any time.
        const bool on = SettingOn(which);
        if (eng::Image* t = track.get()) t->sprite = eng::Resources::LoadSprite(on ? "Art/ui/button_green" : "Art/ui/button_grey");
        if (eng::Text* s = state.get()) {
            s->text = GameUI::Caption(on ? "SettingsOn" : "SettingsOff");
            // The word moves to the side the knob leaves free: on puts the knob at 38 and the word
            // at -22, off mirrors both.
            s->node()->SetLocalPosition({on ? -22.f : 22.f, 0, 0});
        }
        if (eng::Image* i = icon.get()) {
            i->sprite = Icon(which);
            // An icon is dimmed when its setting is off, except the bubble, which stays at full
            // strength as a sample of the board.
            i->color = on || which == Setting::ColourSymbols ? eng::Color::White() : eng::Color(1, 1, 1, 0.45f);
        }
        if (Node* k = knob.get()) {
            // Stops a slide still under way, or two quick taps would leave two tweens pulling the
            // knob in opposite directions.
            eng::Tweens::Kill(k);
            const float x = on ? kKnobTravel : -kKnobTravel;
            if (animate)
                eng::DOLocalMoveX(k, x, 0.15f)->SetEase(eng::Ease::OutBack);
            else
                k->SetLocalPosition({x, 0, 0});
        }
    }
};

}  // namespace

bool SettingOn(Setting which) {
    switch (which) {
        // With no controller and nothing saved, sound counts as on, and so does music below.
        case Setting::Sound: return SoundController::action ? SoundController::SoundSwitch : DataManager::GetUserDataI("DB_SoundSwitch", 1) != 0;
        case Setting::Music: return MusicController::instance ? MusicController::MusicSwitch : DataManager::GetUserDataI("DB_MusicSwitch", 1) != 0;
        case Setting::ColourSymbols: return DataManager::GetUserDataI("DB_ColourSymbols") != 0;
    }
    return false;
}

Node* SettingSwitch(Node* parent, Vec2 at, Setting which) {
    Node* row = Box(std::string("Switch") + CaptionId(which), parent, at, {520, 96});
    Node* badge = Box("Badge", row, {-214, 0}, {84, 84});
    // The bubble is its own badge: it gets no blue disc and fills 80 of the 84, where other icons
    // take 50.
    if (which != Setting::ColourSymbols) Picture(badge, "Art/ui/round_blue");
    const float iconSize = which == Setting::ColourSymbols ? 80 : 50;
    auto* icon = Box("Icon", badge, {0, 0}, {iconSize, iconSize})->AddComponent<eng::Image>();
    icon->raycastTarget = false;
    PanelText(Box("Caption", row, {-20, 0}, {260, 60}), 34, GameUI::Caption(CaptionId(which)));

    Node* slider = Box("Slider", row, {180, 0}, {150, 70});
    eng::Image* track = Picture(slider, "Art/ui/button_green", eng::Image::Type::Sliced);
    track->raycastTarget = true;
    eng::Text* state = Label(Box("State", slider, {0, 0}, {80, 40}), 24);
    Node* knob = Box("Knob", slider, {0, 0}, {62, 62});
    Picture(knob, "Art/ui/round_yellow");

    auto* view = row->AddComponent<SwitchView>();
    view->which = which;
    view->track = track;
    view->knob = knob;
    view->state = state;
    view->icon = icon;
    // Sets the first state without a slide, as the row has only just appeared.
    view->Show(false);
    slider->AddComponent<eng::Button>()->onClick = [v = eng::Ref<SwitchView>(view)] {
        if (!v) return;
        Flip(v->which);
        BaseUIAnimation::PlaySound("ButtonClick");  // after the flip: switching sound on is heard
        v->Show(true);
    };
    return row;
}

void OpenSettings(Node* canvas) {
    // Does nothing if a settings window is already open on this canvas.
    if (!canvas || canvas->FindDeep("Settings")) return;
    Node* root = Blocker("Settings", canvas);
    Node* panel = Box("Panel", root, {0, -20}, {620, 680});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    Picture(Box("Ribbon", panel, {0, 310}, {480, 120}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", panel, {0, 318}, {440, 80}), 48, GameUI::Caption("SettingsTitle"));
    SettingSwitch(panel, {0, 170}, Setting::Sound);
    SettingSwitch(panel, {0, 50}, Setting::Music);
    SettingSwitch(panel, {0, -70}, Setting::ColourSymbols);
    // The language entry comes from a template registered elsewhere; if none can be made, the
    // window opens without it.
    if (Node* language = eng::Resources::Instantiate(LanguagepanScript::kTemplate, panel)) language->SetLocalPosition({0, -210, 0});

    Node* close = Box("CloseBtn", panel, {280, 310}, {70, 70});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {40, 40}), "Art/ui/icon_close");
    // Holds a reference to the root, so a tap that arrives after the window is gone is ignored.
    close->AddComponent<eng::Button>()->onClick = [r = eng::Ref<Node>(root)] {
        if (!r) return;
        BaseUIAnimation::PlaySound("ButtonClick");
        eng::Destroy(r.get());
    };
    root->SetLocalScale(0.8f);
    eng::DOScale(root, 1, 0.25f)->SetEase(eng::Ease::OutBack);
    BaseUIAnimation::PlaySound("ui_popup_start_level_appear");
}
