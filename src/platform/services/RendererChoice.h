// RendererChoice: which SDL renderer the game's window draws through, decided
// without SDL so it can be tested.
//
//   accelerated  the display's GPU renderer (OpenGL, ...), vsync'd
//   software     SDL's own CPU renderer: no GPU at all, about half the memory
//   auto         accelerated, unless the accelerated renderer is itself a CPU
//                rasterizer (Mesa's llvmpipe/softpipe, SwiftShader, ...): there
//                the software renderer draws the same frame in about a third of
//                the CPU time (measured: 7.7 ms against 21 ms at 1920 x 1080)
//
// The command line (--renderer KIND) wins over the stored setting (key
// "renderer", the same words), which wins over auto.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererKind { Auto, Accelerated, Software };

struct RendererChoice {
    static constexpr const char* kSettingKey = "renderer";

    // "auto", "accelerated", "software"; nullopt for anything else.
    static std::optional<RendererKind> Parse(std::string_view word);
    static const char* Name(RendererKind kind);
    // The kind to open: the command line's if given, else the stored one if it
    // is a known word (an unknown one is logged as a warning and ignored), else auto.
    static RendererKind Resolve(std::optional<RendererKind> commandLine, const std::string& stored);
    // Whether a GL_RENDERER string names a rasterizer that runs on the CPU.
    static bool IsCpuRasterizer(std::string_view glRenderer);
};

}  // namespace engine
