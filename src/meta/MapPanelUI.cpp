/*
 * Builds the map list. The base binds the controls by their paths, then InitUI makes one entry for
 * each map and lets it fill itself through SetMap. Resuming calls SetMap again on the entries
 * already there, so none is created twice.
 */
#include "meta/MapPanelUI.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/MapObjChina.h"

namespace {
constexpr int kColumns = 3;
constexpr float kColumnGap = 200, kRowGap = 104, kTop = 400;
}  // namespace

void MapPanelUIBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    if (eng::Node* n = node()->Find("bg/List")) detail.List = eng::Ref<eng::Node>(n);
    detail.CloseButton_Button = BindButton("bg/CloseButton", &MapPanelUIBase::OnCloseButton);
}

void MapPanelUI::InitUI() {
    panel = eng::Ref<MapPanelUI>(this);
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("MapListTitle");
    eng::Node* list = detail.List.get();
    if (!list) return;
    for (int m = 1; m <= DataManager::iMapCount; ++m) {
        eng::Node* entry = eng::Resources::Instantiate(kEntryTemplate, list);
        if (!entry) return;
        const int i = m - 1;
        entry->name = "Map" + std::to_string(m);
        // Three columns centred on x = 0, with rows going down from kTop. Map 5 has i = 4, so
        // column 1 and row 1, which puts it at (0, 296).
        entry->SetLocalPosition({(i % kColumns - 1) * kColumnGap, kTop - (i / kColumns) * kRowGap, 0});
        entry->GetComponent<MapObjChina>()->SetMap(m);
    }
}

void MapPanelUI::OnResume() {
    // A chest opened in the panel above: the dots follow.
    if (eng::Node* list = detail.List.get())
        for (int i = 0; i < list->ChildCount(); ++i)
            if (auto* e = list->Child(i)->GetComponent<MapObjChina>()) e->SetMap(e->iMapID);
}
