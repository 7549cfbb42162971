#include "Scenes.h"

#include "DemoScene.h"
#include "app/CommandLine.h"

namespace {
std::string g_notice;
}

void SetStartupNotice(const std::string& text) { g_notice = text; }
const std::string& StartupNotice() { return g_notice; }

std::string RegisterScenes(const CommandLine&) {
    RegisterDemoScene();
    return "DemoScene";
}
