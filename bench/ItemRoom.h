// A synthetic room of N loose items for the drop and pick benchmarks, built in
// code the way the item tests build theirs:
//
//   Main Camera (0, 0, -10), orthographic size 6
//   Room (MainScript, ItemMover)
//     Background                   sprite, order -100
//     Level
//       Floor (0, -4)              "Ground", box (1.5 N + 40) x 1 hanging below its pivot
//       Table (0, -1) / Area       area 3 x 1 with points P0..P2, one unit apart
//       Item0 ... ItemN-1          on the floor, in threes 0.9 apart (touching), the
//                                  threes 4 units apart: every item meets the same
//                                  few neighbours whatever N is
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
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/anim/Tween.h"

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
        Scene* scene = Engine::AddScene(std::make_unique<Scene>("Room"));

        GameObject* cam = scene->CreateRoot("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 6;

        GameObject* room = scene->CreateRoot("Room");
        auto* root = room->AddComponent<game::MainScript>();
        root->minimumSortingOrderForScene = {10};
        GameObject* background = GameObject::Create("Background", room);
        background->AddComponent<SpriteRenderer>()->sortingOrder = -100;
        root->bgTransform = {background};
        mover = room->AddComponent<game::ItemMover>();

        // The row is centred on x = 0, where the camera looks.
        const float shift = -ItemPlace(n / 2).x;
        level = GameObject::Create("Level", room);
        floor = GameObject::Create("Floor", level);
        floor->tag = "Ground";
        floor->SetLocalPosition({0, kFloorY, 0});
        auto* floorBox = floor->AddComponent<BoxCollider2D>();
        floorBox->size = {1.5f * static_cast<float>(n) + 40, 1};
        floorBox->offset = {0, -0.5f};

        GameObject* table = GameObject::Create("Table", level);
        table->SetLocalPosition({0, -1, 0});
        GameObject* areaObject = GameObject::Create("Area", table);
        auto* areaBox = areaObject->AddComponent<BoxCollider2D>();
        areaBox->size = {3, 1};
        areaBox->isTrigger = true;
        tableArea = areaObject->AddComponent<game::PlacingObjectData>();
        for (int p = 0; p < 3; ++p) {
            GameObject* point = GameObject::Create("P" + std::to_string(p), areaObject);
            point->SetLocalPosition({static_cast<float>(p - 1), 0, 0});
            tableArea->arrayOfPoints.emplace_back(point);
        }
        tableArea->sortingOrderOfPlacingObject = 30;

        for (int i = 0; i < n; ++i) {
            Vector3 at = ItemPlace(i);
            at.x += shift;
            game::Interactable* item = MakeItem("Item" + std::to_string(i), at);
            if (i == n / 2) {
                probe = item;
                probeHome = at;
            }
        }

        GameObject* soundObject = scene->CreateRoot("SoundManager");
        auto* sounds = soundObject->AddComponent<game::SoundManager>();
        auto* effects = soundObject->AddComponent<AudioSource>();
        effects->playOnAwake = false;
        sounds->effectSource = effects;

        scene->GoLive();
        for (int i = 0; i < 3; ++i) Engine::Frame(kFrame);
    }

    game::Interactable* MakeItem(const std::string& name, engine::Vector3 at) {
        using namespace engine;
        GameObject* go = GameObject::Create(name, level);
        go->SetPosition(at);
        for (int k = 0; k < 3; ++k) {
            GameObject* holder = k == 0 ? go : GameObject::Create("Picture" + std::to_string(k), go);
            holder->AddComponent<SpriteRenderer>()->sortingOrder = k;
        }
        go->AddComponent<BoxCollider2D>()->size = {1, 1};
        auto* item = go->AddComponent<game::Interactable>();
        item->arrayOfAreasToCollideWith = {tableArea->GetComponent<Collider2D>()};
        item->isAlreadyOnGround = true;
        return item;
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
