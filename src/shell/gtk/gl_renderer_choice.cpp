#include "shell/gtk/gl_renderer_choice.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace lexora::gtk {

namespace {

// Kernel drivers that make a render node without a GPU behind it: the
// virtual GEM provider and the virtual display of test set-ups.
constexpr std::array NonGpuDrivers{"vgem", "vkms"};

bool isNonGpuDriver(const std::string& driver) {
    for (const char* name : NonGpuDrivers) {
        if (driver == name)
            return true;
    }
    return false;
}

// GDK's own switches for its GL use, read once at the toolkit's start.
constexpr const char* GdkGl = "GDK_GL";

bool truthy(const char* value) {
    return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

}  // namespace

bool gpuPresent(const GlProbeRoots& roots) {
    std::error_code error;
    // The proprietary NVIDIA driver without its DRM module has only its own
    // device nodes.
    if (std::filesystem::exists(roots.dev / "nvidia0", error))
        return true;
    std::filesystem::directory_iterator nodes(roots.dev / "dri", error);
    if (error)
        return false;
    for (const auto& node : nodes) {
        const std::string name = node.path().filename().string();
        if (name.rfind("renderD", 0) != 0)
            continue;
        // /sys/class/drm/renderD128/device/driver links to the driver's
        // directory, named after it; a node whose driver cannot be read counts
        // as a GPU, so that a real one is never taken for software.
        std::error_code linkError;
        const auto driver =
            std::filesystem::read_symlink(roots.sysClassDrm / name / "device" / "driver", linkError);
        if (linkError || !isNonGpuDriver(driver.filename().string()))
            return true;
    }
    return false;
}

GlRenderer chooseGlRenderer(const char* override, const char* mesaAlwaysSoftware, const GlProbeRoots& roots) {
    const std::string_view choice = override ? override : "";
    if (choice == "software")
        return GlRenderer::Software;
    if (choice == "hardware")
        return GlRenderer::EngineDefault;
    if (truthy(mesaAlwaysSoftware))
        return GlRenderer::Software;
    return gpuPresent(roots) ? GlRenderer::EngineDefault : GlRenderer::Software;
}

GlRenderer glRendererOfThisMachine() {
    return chooseGlRenderer(std::getenv("LEXORA_GL"), std::getenv("LIBGL_ALWAYS_SOFTWARE"), GlProbeRoots{});
}

ToolkitGl prepareEngineEnvironment(GlRenderer renderer) {
    if (renderer != GlRenderer::Software)
        return ToolkitGl::AsGiven;
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    if (std::getenv(GdkGl) != nullptr)
        return ToolkitGl::AsGiven;
    setenv(GdkGl, "disable", 1);
    return ToolkitGl::OffForStart;
}

void toolkitStarted(ToolkitGl gl) {
    if (gl == ToolkitGl::OffForStart)
        unsetenv(GdkGl);
}

}  // namespace lexora::gtk
