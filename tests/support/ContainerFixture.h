// Test fixture for lockers, curtains and washing machines: the character room
// (CharacterFixture) with a floor, driven by taps through the input layer.
//
//     LoadRoom(ContainerFixture::Floor() + "," + ShelfJson("Fridge/Shelf", {"Cake"}));
//     Tap({4, 1, 0});
//
// Pictures are 1.6 x 1.6 kitchen pictures unless said otherwise.
#pragma once

#include <string>
#include <vector>

#include "items/Interactable.h"
#include "support/CharacterFixture.h"

class ContainerFixture : public CharacterFixture {
public:
    // "Floor" at y -4, tagged "Ground", a box 40 x 1 below its pivot.
    static std::string Floor();
    // A loose item with a 1 x 1 box and the cake picture that may go into `areas` (scene paths).
    static std::string ItemJson(const std::string& name, engine::Vector3 position,
                                const std::vector<std::string>& areas, const std::string& extraComponents = "");
    // A placing area `name` with a 3 x 1 box and `items` (ItemJson placements) on its points,
    // one point per item plus one free point. `path` is the area's scene path.
    static std::string AreaJson(const std::string& name, const std::string& path, engine::Vector3 position,
                                const std::vector<std::string>& items);
    // An object with a SpriteRenderer of `picture`.
    static std::string PictureJson(const std::string& name, engine::Vector3 position,
                                   const std::string& picture = "art/kitchen/shelf.svg", bool active = true);

protected:
    // A clean engine (as for a new test) and the room with `extraObjects`: for tables of cases.
    engine::Scene* LoadFreshRoom(const std::string& extraObjects);
    // The same for a room the validator refuses (the game must still cope): its errors.
    std::vector<std::string> LoadFreshBrokenRoom(const std::string& extraObjects);
    // Whether one of errors contains message.
    static bool HasError(const std::vector<std::string>& errors, const std::string& message);
    // Press and lift at a world point, one frame each.
    void Tap(engine::Vector3 world);
    static bool Draggable(const std::string& path);

    static constexpr const char* kOpen = "sounds/ui/pop.wav";
    static constexpr const char* kClose = "sounds/ui/whoosh.wav";
    size_t OneShots(const char* clip) { return Audio().Count(engine::AudioEvent::Kind::OneShot, clip); }
};
