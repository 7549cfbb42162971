#pragma once

namespace eng {
class Node;
}

// The guide's two panels, registered under their panel paths.
void RegisterGuideTemplates();
// The game scene's guide: the component with its pictures, the arrow and the
// guide's own finger over the view, and the barrels it points at.
void BuildGuide(eng::Node* view, eng::Node* launcherBar);
