/*
 * Turns renderer words into kinds and back, and settles which renderer to open. Resolve ranks the
 * command line over the stored word and may return Auto; Faster weighs two measurements and
 * returns a concrete kind, never Auto. None of it keeps state.
 */
#include "platform/services/RendererChoice.h"

#include "platform/base/Log.h"

namespace engine {

std::optional<RendererKind> RendererChoice::Parse(std::string_view word) {
    if (word == "auto") return RendererKind::Auto;
    if (word == "accelerated") return RendererKind::Accelerated;
    if (word == "software") return RendererKind::Software;
    return std::nullopt;
}

const char* RendererChoice::Name(RendererKind kind) {
    switch (kind) {
        case RendererKind::Accelerated: return "accelerated";
        case RendererKind::Software: return "software";
        default: return "auto";
    }
}

RendererKind RendererChoice::Resolve(std::optional<RendererKind> commandLine, const std::string& stored) {
    if (commandLine) return *commandLine;
    if (stored.empty()) return RendererKind::Auto;
    if (auto kind = Parse(stored)) return *kind;
    // At most 40 characters of the stored text are quoted, so a damaged setting cannot flood the
    // log.
    Log::Warning("stored setting \"" + std::string(kSettingKey) + "\" is \"" + stored.substr(0, 40) +
                 "\", not auto, accelerated or software: choosing by itself");
    return RendererKind::Auto;
}

RendererKind RendererChoice::Faster(Measured accelerated, Measured software) {
    const bool a = accelerated.cpuMs >= 0, s = software.cpuMs >= 0;
    // With neither renderer measured, a is false and the answer is Software.
    if (!a || !s) return a ? RendererKind::Accelerated : RendererKind::Software;
    const bool aFits = accelerated.wallMs <= kFrameBudgetMs, sFits = software.wallMs <= kFrameBudgetMs;
    // Fitting the budget outranks CPU time: accelerated at 4 ms CPU and 17 ms wall loses to
    // software at 9 ms CPU and 12 ms wall.
    if (aFits != sFits) return aFits ? RendererKind::Accelerated : RendererKind::Software;
    if (!aFits) return accelerated.wallMs <= software.wallMs ? RendererKind::Accelerated : RendererKind::Software;
    return accelerated.cpuMs <= software.cpuMs ? RendererKind::Accelerated : RendererKind::Software;
}

}  // namespace engine
