/*
 * Shows the file and the problem held in InitGame::startFailure and leaves the player one way on,
 * which is to quit. The builder reads that record once, so it must be filled before the scene
 * loads. Button and back key both end the program with code 1, so whoever launched it can tell
 * this from a normal exit.
 */
#include "scenes/builders/StartFailureScene.h"

#include "app/InitGame.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

// The back key quits as the button does.
class StartFailureScreen : public eng::Component {
public:
    void Update() override {
        if (eng::Input::BackKeyDown()) eng::Application::Quit(1);
    }
};

// Captions are written here, not looked up: the broken file may be the "Language" table itself.
void BuildStartFailureScene(eng::Scene&) {
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();

    Node* canvas = PanelCanvas(0);
    Picture(Box("Background", canvas, {0, 0}, {720, 1280}), "Art/bg/login");
    Node* panel = Box("Panel", canvas, {0, 40}, {640, 620});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    Title(Box("Title", panel, {0, 230}, {600, 90}), 42, "The game cannot start");
    const InitGame::StartFailure& why = InitGame::startFailure;
    PanelText(Box("File", panel, {0, 120}, {580, 60}), 30, why.file);
    PanelText(Box("Problem", panel, {0, -20}, {580, 200}), 24, why.problem);
    PanelText(Box("Hint", panel, {0, -150}, {580, 60}), 22, "Reinstalling the game puts its files back.");
    Node* quit = TextButton("QuitBtn", panel, {0, -240}, {300, 100}, "Art/ui/button_orange", "Quit", 44);
    quit->GetComponentInChildren<eng::Button>()->onClick = [] { eng::Application::Quit(1); };
    // Sits on the canvas so that its Update polls the back key for as long as this scene is up.
    canvas->AddComponent<StartFailureScreen>();
}

}  // namespace

// Uses the same constant that RegisterScenes returns after a failure, so the two names cannot
// drift apart.
void RegisterStartFailureScene() { eng::SceneManager::RegisterScene(InitGame::kFailureScene, BuildStartFailureScene); }
