// ExerciseRod: an exercise prop with two handles (the gym's bench-press bar).
// The rod's first child is the point a character is placed on; while a
// character rests there, the handles hang in its grip points
// (arrayOfPointsForExercise: left, right) at LeftOffset / RightOffset and follow
// its exercise animation. When the character leaves, the handles slide back to
// where they were on the first frame (0.5 s), turn back upright (right 0.5 s,
// left 1 s), and take back the sorting layer and order they had then (the pick
// of the character lifted them onto the drag layer with it). The rod's box
// collider is off until the left handle has turned back, so the rod can't be
// taken or dropped on meanwhile.
// Something on the point that is not a character with both grip points leaves
// the handles on the rod.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace game {

class CharacterManager;

class ExerciseRod : public engine::Component {
    ENGINE_COMPONENT(ExerciseRod)
public:
    engine::Ref<engine::GameObject> RightHandler;
    engine::Ref<engine::GameObject> LeftHandler;
    engine::Vector2 RightOffset;
    engine::Vector2 LeftOffset;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(RightHandler)
            .FIELD(LeftHandler)
            .FIELD(RightOffset)
            .FIELD(LeftOffset);
    }

    void Start() override;
    void Update() override;

    bool hasCharacter() const { return HasChild; }

private:
    void SetInHands();
    void ResetHandles();
    // The character resting on the point, if it has both grip points.
    CharacterManager* SeatedCharacter() const;

    struct Picture {
        engine::Ref<engine::Component> renderer;
        std::string layer;
        int order = 0;
    };
    void RecordPictures(engine::GameObject* handle);
    void RestorePictures();

    bool HasChild = false;
    engine::Ref<CharacterManager> CM;
    engine::Vector3 rightStart_, leftStart_;  // world positions on the first frame
    std::vector<Picture> pictures_;
};

}  // namespace game
