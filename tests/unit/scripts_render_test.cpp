#include "bridge/bridge_scripts.h"

#include <gtest/gtest.h>

#include "base/wire_names.h"
#include "bridge/script_template.h"
#include "groups/builtin_groups.h"

namespace lexora::bridge {
namespace {

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found once in "aaa". The part must not be empty, because an empty match would not advance the
// position and the loop would never end.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(ScriptTemplate, ReplacesEveryOccurrenceInTheOrderGiven) {
    struct Case {
        const char* text;
        std::vector<Placeholder> placeholders;
        const char* rendered;
    };
    // Placeholders are applied one after another, each over the whole text so far. With raw x
    // first, its inserted "__TEMPLATE_y__" is still there when y's turn comes and becomes 1. With
    // y first, the marker arrives too late and stays in the result. A marker without a placeholder
    // is left as it stands.
    const Case cases[] = {
        {"a __TEMPLATE_x__ b __TEMPLATE_x__", {Placeholder::json("x", "q\"")}, "a \"q\\\"\" b \"q\\\"\""},
        {"__RAW_x__", {Placeholder::raw("x", "__TEMPLATE_y__"), Placeholder::json("y", 1)}, "1"},
        {"__TEMPLATE_y__ __RAW_x__", {Placeholder::json("y", 1), Placeholder::raw("x", "__TEMPLATE_y__")},
         "1 __TEMPLATE_y__"},
        {"__TEMPLATE_o__", {Placeholder::json("o", {{"pattern", "brownfield"}})}, "{\"pattern\":\"brownfield\"}"},
        {"__TEMPLATE_s__", {Placeholder::json("s", "")}, "\"\""},
        {"keep __RAW_missing__", {}, "keep __RAW_missing__"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(renderTemplate(c.text, c.placeholders), c.rendered);
    }
}

TEST(BridgeScripts, RequestScriptHoldsTheKeyOnceAndNoPlaceholder) {
    const std::string key = "abcdefghij0123456789";
    const std::string script = renderRequestScript(key);
    EXPECT_EQ(count(script, key), 1u);
    EXPECT_EQ(count(script, "const invokeKey = \"" + key + "\""), 1u);
    EXPECT_EQ(count(script, "\"macos\""), 1u);
    EXPECT_EQ(count(script, "\"" + std::string(wire::ChannelFetchCommand) + "\""), 1u);
    EXPECT_EQ(count(script, "__TEMPLATE_"), 0u);
    EXPECT_EQ(count(script, "__RAW_"), 0u);
    EXPECT_EQ(count(script, "__WIRE_"), 0u);
    EXPECT_NE(script.find(messageEncoderScript()), std::string::npos);
}

TEST(BridgeScripts, ListHasTheInjectionOrderAndWrapsGroupScripts) {
    ScriptListInputs inputs;
    inputs.windowLabel = "main";
    inputs.webviewLabel = "view\"1";
    inputs.requestScript = renderRequestScript("abcdefghij0123456789");
    for (const auto& group : groups::makeBuiltinGroups()) {
        if (group->pageScript())
            inputs.groupScripts.push_back(*group->pageScript());
    }
    const auto scripts = buildScriptList(inputs);
    ASSERT_EQ(scripts.size(), 8u);
    EXPECT_EQ(scripts[0].source, detectionScript());
    EXPECT_EQ(scripts[1].source, inputs.requestScript);
    EXPECT_EQ(scripts[2].source, metadataScript("main", "view\"1"));
    EXPECT_NE(scripts[2].source.find("label: \"main\""), std::string::npos);
    EXPECT_NE(scripts[2].source.find("label: \"view\\\"1\""), std::string::npos);
    EXPECT_EQ(scripts[3].source, bridgeCoreBundle(FreezePrototype::No));
    EXPECT_EQ(scripts[4].source, "(function () { " + pathScript() + " })();");
    EXPECT_EQ(scripts[5].source, "(function () { " + eventScript() + " })();");
    EXPECT_EQ(scripts[6].source, "(function () { " + dragRegionScript() + " })();");
    EXPECT_EQ(scripts[7].source, "(function () { " + printOverrideScript() + " })();");
    for (const auto& script : scripts) {
        EXPECT_TRUE(script.mainFrameOnly);
        EXPECT_EQ(count(script.source, "__TEMPLATE_"), 0u) << script.source;
        EXPECT_EQ(count(script.source, "__RAW_"), 0u) << script.source;
        EXPECT_EQ(count(script.source, "__WIRE_"), 0u) << script.source;
    }
    EXPECT_NE(messageChannelScript().find(std::string("window.webkit.messageHandlers['") + wire::MessageHandler +
                                          "'].postMessage(s)"),
              std::string::npos);
}

TEST(BridgeScripts, BundleHoldsItsPartsInOrderAndTheFreezeSlotOnlyWhenAsked) {
    const std::string off = bridgeCoreBundle(FreezePrototype::No);
    const std::string on = bridgeCoreBundle(FreezePrototype::Yes);
    EXPECT_EQ(count(off, freezePrototypeScript()), 0u);
    EXPECT_EQ(count(on, freezePrototypeScript()), 1u);
    const std::size_t pattern = off.find(patternScript());
    const std::size_t dispatch = off.find(dispatchScript());
    const std::size_t core = off.find(coreScript());
    const std::size_t events = off.find(eventInitializationScript());
    // A missing part gives npos, the largest size. A missing pattern, dispatch or core script
    // would already break one of the comparisons below, but a missing events script would pass as
    // "last", so it needs its own check.
    ASSERT_NE(pattern, std::string::npos);
    ASSERT_NE(events, std::string::npos);
    EXPECT_LT(pattern, dispatch);
    EXPECT_LT(dispatch, core);
    EXPECT_LT(core, events);
    EXPECT_NE(patternScript().find("{\"pattern\":\"brownfield\"}"), std::string::npos);
    EXPECT_NE(dispatchScript().find("const isolationOrigin = \"\""), std::string::npos);
    EXPECT_NE(coreScript().find("const protocolScheme = \"http\""), std::string::npos);
    EXPECT_NE(pathScript().find("sep: \"/\", delimiter: \":\""), std::string::npos);
    EXPECT_NE(eventScript().find("unregisterListener: (event, eventId) => {"), std::string::npos);
}

}  // namespace
}  // namespace lexora::bridge

namespace lexora::bridge {
namespace {

TEST(ScriptTemplate, JsonTextMatchesTheJsonWriter) {
    // The expected text comes from dump() itself, so characters beyond ASCII must stay as UTF-8
    // while control characters, quotes and backslashes are escaped.
    const nlohmann::json cases[] = {"plain message", "", "quote \" and \\ backslash", "tab\tnew\nline\x01",
                                    "caf\xC3\xA9 \xE2\x80\xA8", "del\x7F", 1, nullptr, nlohmann::json::array({1, "a"}),
                                    nlohmann::json{{"k", "v"}}};
    for (const nlohmann::json& value : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(jsonText(value), value.dump());
    }
    // This case stands outside the loop because dump() throws on invalid UTF-8 by default.
    // jsonText must instead replace the bad byte with U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(jsonText("bad \xFF"), "\"bad \xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace lexora::bridge
