#pragma once
// Which rendering path the engine is given. On a machine whose only GL is a
// software rasteriser (a virtual machine, a remote desktop, a missing
// driver), GL compositing costs memory and start-up time and buys nothing:
// there the engine's non-GL path is used, as browsers fall back to software
// compositing when no GPU is usable. Wherever a GPU is present the engine's
// defaults stay (hardware acceleration as the engine decides, the DMA-BUF
// renderer).
//
// The choice is made once at start-up from what the kernel shows, without
// loading any GL library: a GPU shows as a DRM render node
// (/dev/dri/renderD*) driven by a real GPU driver, or as the NVIDIA device of
// its own driver. The environment variable LEXORA_GL overrides it: "software"
// forces the non-GL path, "hardware" keeps the engine's defaults, "auto" (or
// absent) detects.

#include <filesystem>
#include <string_view>

namespace lexora::gtk {

enum class GlRenderer {
    EngineDefault,  // a GPU is present: the engine's own choices
    Software,       // only software GL: the engine's non-GL path
};

// Where the probe looks; the real system's paths unless a test gives others.
struct GlProbeRoots {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sysClassDrm = "/sys/class/drm";
};

// Whether a usable GPU shows in the roots.
bool gpuPresent(const GlProbeRoots& roots);

// The choice for an override value (LEXORA_GL; null when unset) and the
// roots, and for Mesa's own switch (LIBGL_ALWAYS_SOFTWARE; null when unset),
// which makes every GL software.
GlRenderer chooseGlRenderer(const char* override, const char* mesaAlwaysSoftware, const GlProbeRoots& roots);

// The choice for this process, from its environment and the system.
GlRenderer glRendererOfThisMachine();

// Whether GDK's own GL was switched off here for the toolkit's start.
enum class ToolkitGl { AsGiven, OffForStart };

// Puts the non-GL path into the environment before the toolkit and the
// engine start: the DMA-BUF renderer off (WEBKIT_DISABLE_DMABUF_RENDERER=1,
// read by the engine and inherited by its processes) and GDK's GL off
// (GDK_GL=disable: the toolkit's start probes no GL visuals of the display,
// and the window's widgets never make a GL context). An explicit setting of
// the user's is kept. The settings side (hardware acceleration never) is
// applied to each web view's settings. Called before any thread of the
// application's or the toolkit's starts: the C library's environment may
// not change while another thread reads it.
ToolkitGl prepareEngineEnvironment(GlRenderer renderer);

// Right after the toolkit's start, still before any other thread of ours or
// of the toolkit's, and before the engine
// starts its first process: takes GDK_GL out of the environment again when
// prepareEngineEnvironment put it there. GDK keeps what it read at its
// start; the engine's web process, which inherits the environment, needs GL
// and would end at its start without it.
void toolkitStarted(ToolkitGl gl);

}  // namespace lexora::gtk
