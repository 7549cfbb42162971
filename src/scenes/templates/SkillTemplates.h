#pragma once

namespace eng {
class Node;
}
class GameUI;

// The HUD's booster parts: the three in-level booster buttons on the right of
// the launcher, the layer the pre-level booster presentations play on with
// the launcher bar's place in it, and the templates of the buttons, the icon
// pop-up and the presentation effects. Also sends the level's booster calls
// (the ready-go banner, the shot's hold, purchase requests) to this HUD.
void BuildSkillHud(eng::Node* hud, GameUI& ui);

// The slot and tick of a level start window, with its PlaySkillSelect
// ("Prefabs/UI/SelectSkillObj").
void RegisterSkillSelectTemplate();
