/*
 * Keeps one process-wide backend pointer that starts null; SetCurrent swaps it without deleting
 * the old one.
 */
#include "platform/render/RenderBackend.h"

namespace engine {

namespace {
RenderBackend*& CurrentRef() {
    static RenderBackend* current = nullptr;
    return current;
}
}  // namespace

RenderBackend* RenderBackend::Current() { return CurrentRef(); }
void RenderBackend::SetCurrent(RenderBackend* backend) { CurrentRef() = backend; }

}  // namespace engine
