// A synthetic room of N loose items for the drop and pick benchmarks, built
// with the tests' room builder (tests/support/RoomBuilder.h):
//
//   Room (MainScript, ItemMover)
//     Background                   sprite, order -100
//     Level
//       Floor (0, -4)              "Ground", box (1.5 N + 40) x 1 hanging below its pivot
//       Table (0, -1) / Area       area 3 x 1 with points P0..P2, one unit apart
//       Item0 ... ItemN-1          on the floor, in threes 0.9 apart (touching), the
//                                  threes 4 units apart: every item meets the same
//                                  few neighbours whatever N is
//   Main Camera (0, 0, -10), orthographic size 6
//   SoundManager
//
// Each item has a 1 x 1 box collider, a picture on its object and two on
// children, and may go onto the table's area. The probe item (`probe`) stands
// on the floor in the middle of the row; it is the one dropped and picked.
#pragma once

#include <memory>
#include <string>

#include "BenchRoom.h"
#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RoomBuilder.h"

namespace bench {

struct ItemRoom {
    engine::GameObject* level = nullptr;
    engine::GameObject* floor = nullptr;
    game::PlacingObjectData* tableArea = nullptr;
    game::ItemMover* mover = nullptr;
    engine::Camera* camera = nullptr;
    game::Interactable* probe = nullptr;
    engine::Vector3 probeHome;  // the probe's position on the floor

    static constexpr float kFloorY = -4;

    static engine::Vector3 ItemPlace(int i) {
        return {static_cast<float>(i / 3) * 4.0f + static_cast<float>(i % 3) * 0.9f, kFloorY, 0};
    }

    explicit ItemRoom(int n) {
        using namespace engine;
        StartEngine();
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        support::RoomBuilder b;
        mover = b.Mover();

        // The row is centred on x = 0, where the camera looks.
        const float shift = -ItemPlace(n / 2).x;
        level = b.level;
        floor = b.Ground("Floor", level, {0, kFloorY, 0}, {1.5f * static_cast<float>(n) + 40, 1});
        GameObject* table = support::RoomBuilder::Child(level, "Table", {0, -1, 0});
        tableArea = b.Area(support::RoomBuilder::Child(table, "Area", {0, 0, 0}), {3, 1},
                           {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
        tableArea->sortingOrderOfPlacingObject = 30;

        for (int i = 0; i < n; ++i) {
            Vector3 at = ItemPlace(i);
            at.x += shift;
            game::Interactable* item = b.Item("Item" + std::to_string(i), at);
            item->isAlreadyOnGround = true;
            if (i == n / 2) {
                probe = item;
                probeHome = at;
            }
        }

        camera = b.MainCamera(6);
        b.Sounds();
        b.GoLive(3);
    }

    // The probe back on the floor at its place, not held, nothing busy, no tween running.
    void ResetProbe() {
        using namespace engine;
        GameObject& go = probe->gameObject();
        Tween::Kill(&go);
        go.SetParent(level, false);
        go.SetLocalPosition(probeHome);
        go.SetLocalScale(probe->originalScale);
        go.SetLocalRotation(probe->originalRotation);
        probe->ChildOfPAO = false;
        for (SpriteRenderer* s : go.GetComponentsInChildren<SpriteRenderer>(true)) s->sortingLayerName = "Default";
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
    }
};

}  // namespace bench
