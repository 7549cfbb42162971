/*
 * Binds the close button and puts the no-video captions into the title and remark; a missing node
 * is skipped, a found one must carry a Text.
 */
#include "meta/TovrikAdShowPanel.h"

#include "engine/Node.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"

void TovrikAdShowPanel::SetAllMemberValue() { BindButton("bg/CloseButton", &TovrikAdShowPanel::OnCloseButton); }

void TovrikAdShowPanel::InitUI() {
    if (eng::Node* t = node()->Find("bg/Title")) t->GetComponent<eng::Text>()->text = GameUI::Caption("AdNoVideoTitle");
    if (eng::Node* t = node()->Find("bg/Remark")) t->GetComponent<eng::Text>()->text = GameUI::Caption("AdNoVideo");
}
