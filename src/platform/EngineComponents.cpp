#include "platform/EngineComponents.h"

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Fields.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(BoxCollider2D::StaticType());
    ComponentRegistry::Register(CircleCollider2D::StaticType());
    ComponentRegistry::Register(PolygonCollider2D::StaticType());
    ComponentRegistry::Register(Rigidbody2D::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
