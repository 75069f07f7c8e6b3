// The rendering-path choice of the Linux backend, against a made-up /dev and
// /sys/class/drm: a GPU keeps the engine's defaults, software GL alone takes
// the non-GL path, the override and Mesa's switch win over detection.

#include "shell/gtk/gl_renderer_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include <unistd.h>

namespace lexora::gtk {
namespace {

class GlRendererChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("gl-choice-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "dev");
        std::filesystem::create_directories(root_ / "sys");
        roots_ = {root_ / "dev", root_ / "sys"};
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A render node, with its driver link unless `driver` is empty.
    void renderNode(const std::string& node, const std::string& driver) {
        std::filesystem::create_directories(root_ / "dev" / "dri");
        std::ofstream(root_ / "dev" / "dri" / node).put('\0');
        if (driver.empty())
            return;
        std::filesystem::create_directories(root_ / "sys" / node / "device");
        std::filesystem::create_directories(root_ / "drivers" / driver);
        std::filesystem::create_symlink(root_ / "drivers" / driver, root_ / "sys" / node / "device" / "driver");
    }

    std::filesystem::path root_;
    GlProbeRoots roots_;
};

TEST_F(GlRendererChoiceTest, DetectsAGpuFromItsRenderNodeOrDevice) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> nodes;  // node, driver
        bool nvidiaDevice;
        bool gpu;
    };
    const Case cases[] = {
        {{}, false, false},                                     // no /dev/dri: a VM or a container
        {{{"card0", "i915"}}, false, false},                    // a display node only renders nothing
        {{{"renderD128", "vgem"}}, false, false},               // virtual GEM: no GPU
        {{{"renderD128", "vkms"}, {"renderD129", "vgem"}}, false, false},
        {{{"renderD128", "i915"}}, false, true},
        {{{"renderD128", "vgem"}, {"renderD129", "amdgpu"}}, false, true},
        {{{"renderD128", ""}}, false, true},                    // driver unreadable: taken as a GPU
        {{}, true, true},                                       // NVIDIA's own device node
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        TearDown();
        SetUp();
        for (const auto& [node, driver] : cases[index].nodes)
            renderNode(node, driver);
        if (cases[index].nvidiaDevice)
            std::ofstream(root_ / "dev" / "nvidia0").put('\0');
        EXPECT_EQ(gpuPresent(roots_), cases[index].gpu) << "case " << index;
        EXPECT_EQ(chooseGlRenderer(nullptr, nullptr, roots_),
                  cases[index].gpu ? GlRenderer::EngineDefault : GlRenderer::Software)
            << "case " << index;
    }
}

TEST_F(GlRendererChoiceTest, TheOverrideAndMesasSwitchWinOverDetection) {
    // Without a GPU.
    EXPECT_EQ(chooseGlRenderer("hardware", nullptr, roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer("hardware", "1", roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer("auto", nullptr, roots_), GlRenderer::Software);
    EXPECT_EQ(chooseGlRenderer("something else", nullptr, roots_), GlRenderer::Software);
    // With one.
    renderNode("renderD128", "amdgpu");
    EXPECT_EQ(chooseGlRenderer(nullptr, nullptr, roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer("", nullptr, roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer("software", nullptr, roots_), GlRenderer::Software);
    EXPECT_EQ(chooseGlRenderer(nullptr, "1", roots_), GlRenderer::Software);
    EXPECT_EQ(chooseGlRenderer(nullptr, "true", roots_), GlRenderer::Software);
    EXPECT_EQ(chooseGlRenderer(nullptr, "0", roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer(nullptr, "false", roots_), GlRenderer::EngineDefault);
    EXPECT_EQ(chooseGlRenderer(nullptr, "", roots_), GlRenderer::EngineDefault);
}

// What the environment holds before the toolkit's start and after it, for
// each path and what the user set: GDK's GL is off for the start alone, the
// DMA-BUF renderer off for good, and a user's own setting is kept.
TEST(EngineEnvironment, TheNonGlPathSwitchesGdkGlOffForTheToolkitsStartOnly) {
    struct Case {
        GlRenderer renderer;
        const char* userGdkGl;   // null: unset
        const char* userDmabuf;  // null: unset
        const char* gdkGlAtStart;
        const char* gdkGlAfter;
        const char* dmabufAfter;
    };
    const Case cases[] = {
        {GlRenderer::Software, nullptr, nullptr, "disable", nullptr, "1"},
        {GlRenderer::Software, "gles", nullptr, "gles", "gles", "1"},
        {GlRenderer::Software, nullptr, "0", "disable", nullptr, "0"},
        {GlRenderer::EngineDefault, nullptr, nullptr, nullptr, nullptr, nullptr},
        {GlRenderer::EngineDefault, "gles", nullptr, "gles", "gles", nullptr},
    };
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const auto value = [](const char* name) -> std::string {
        const char* found = std::getenv(name);
        return found ? found : "(unset)";
    };
    const auto text = [](const char* expected) -> std::string { return expected ? expected : "(unset)"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer == GlRenderer::Software ? "software" : "engine default") + ", GDK_GL " +
                     text(c.userGdkGl) + ", DMA-BUF " + text(c.userDmabuf));
        set("GDK_GL", c.userGdkGl);
        set("WEBKIT_DISABLE_DMABUF_RENDERER", c.userDmabuf);
        const ToolkitGl gl = prepareEngineEnvironment(c.renderer);
        EXPECT_EQ(value("GDK_GL"), text(c.gdkGlAtStart));
        toolkitStarted(gl);
        EXPECT_EQ(value("GDK_GL"), text(c.gdkGlAfter));
        EXPECT_EQ(value("WEBKIT_DISABLE_DMABUF_RENDERER"), text(c.dmabufAfter));
    }
    unsetenv("GDK_GL");
    unsetenv("WEBKIT_DISABLE_DMABUF_RENDERER");
}

}  // namespace
}  // namespace lexora::gtk
