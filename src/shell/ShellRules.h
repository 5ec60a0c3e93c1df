// ShellRules: what the menu, doors, settings panel and adverts assume of the
// scenes, checked by the validator on every built scene:
//   - every door, back key and scene button leads to a scene of the build;
//   - every room (a scene with a MainScript) has its "BgSound" music object;
//   - a controller never sits inside a popup (or door picture) it hides;
//   - the advert manager sits on a root object and has interstitial ids;
//   - a photo camera has its collider, camera and image.
#pragma once

namespace game {

class ShellRules {
public:
    static void Register();
};

}  // namespace game
