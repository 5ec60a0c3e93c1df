// RendererChoice: which SDL renderer the game's window draws through, decided
// without SDL so it can be tested.
//
//   accelerated  the display's GPU renderer (OpenGL, ...), vsync'd
//   software     SDL's own CPU renderer: no GPU at all, about half the memory
//   auto         the one that draws a test frame with less CPU, measured once
//                per machine at the first start (a few frames of each, at the
//                window's size) and kept in the stored setting
//                "rendererMeasured"; a later start opens it without measuring.
//                On Mesa's CPU rasterizer (llvmpipe) software wins: it draws
//                the same frame in about a third of the CPU time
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
    // Where auto keeps what it measured on this machine ("accelerated" or "software").
    static constexpr const char* kMeasuredKey = "rendererMeasured";
    // A frame that takes longer than this misses the display's 60 Hz.
    static constexpr double kFrameBudgetMs = 16.0;

    // "auto", "accelerated", "software"; nullopt for anything else.
    static std::optional<RendererKind> Parse(std::string_view word);
    static const char* Name(RendererKind kind);
    // The kind to open: the command line's if given, else the stored one if it
    // is a known word (an unknown one is logged as a warning and ignored), else auto.
    static RendererKind Resolve(std::optional<RendererKind> commandLine, const std::string& stored);
    // What auto picks from the measured milliseconds of CPU (the process's, all
    // threads: a CPU rasterizer's own threads count) and of wall time per frame of
    // each renderer (negative: it could not be made): the one with less CPU among
    // those within the frame budget, else the faster by the wall clock; on a tie
    // the accelerated one (it leaves the CPU to the game).
    struct Measured {
        double cpuMs = -1, wallMs = -1;
    };
    static RendererKind Faster(Measured accelerated, Measured software);
};

}  // namespace engine
