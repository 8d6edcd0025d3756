/*
 * Feeds argument lists to LaunchOptions::parse and checks the fields that come back, with good
 * input in the first test and refused input in the second. Both go through a local parse that puts
 * a program name in front, so the lists hold the options alone. The outcome is read from the
 * returned object: an empty error means success, otherwise error holds the reason.
 */
#include <gtest/gtest.h>

#include "engine/Platform/LaunchOptions.h"

using engine::LaunchOptions;

namespace {
LaunchOptions parse(std::vector<std::string> args) {
    // args is a copy, so the insert leaves the caller's list alone and a failing case can still
    // print its own args[0].
    args.insert(args.begin(), "gradinita");
    return LaunchOptions::parse(args);
}
}  // namespace

TEST(LaunchOptions, ReadsTheWindowAndScreenshotOptions) {
    LaunchOptions o = parse({"--headless", "--size", "1280x720", "--renderer", "software", "--screenshot", "a.png",
                             "--screenshot-frame", "30", "--script", "bot.txt", "--frames", "100", "--scene", "RenderDemo"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    ASSERT_TRUE(o.size);
    EXPECT_EQ(o.size->first, 1280);
    EXPECT_EQ(o.size->second, 720);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.screenshotFrame, 30);
    EXPECT_EQ(o.script, "bot.txt");
    EXPECT_EQ(o.frames, 100);
    EXPECT_EQ(o.scene, "RenderDemo");
    EXPECT_EQ(parse({"--fullscreen"}).fullscreen, true);
    EXPECT_EQ(parse({"--windowed"}).fullscreen, false);
    // With neither option given, fullscreen has no value, which differs from the false that
    // --windowed gives.
    EXPECT_FALSE(parse({}).fullscreen.has_value());
    EXPECT_EQ(parse({"--screenshot", "b.png", "--screenshot-time", "1.5"}).screenshotTime, 1.5);
}

TEST(LaunchOptions, RejectsWhatItCannotUnderstandWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size"}, "--size needs a value"},
        {{"--renderer", "vulkan"}, "--renderer needs auto, gpu or software"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--screenshot-frame", "5"}, "need --screenshot PATH"},
        {{"--screenshot", "a.png", "--screenshot-frame", "0"}, "from 1"},
        {{"--screenshot", "a.png", "--screenshot-time", "soon"}, "--screenshot-time needs seconds"},
        {{"--screenshot", "a.png", "--screenshot-frame", "2", "--screenshot-time", "1"}, "can't both be given"},
    };
    for (const Case& c : cases) {
        LaunchOptions o = parse(c.args);
        // A part of the message is enough, so the words around it may change.
        EXPECT_NE(o.error.find(c.says), std::string::npos) << c.args[0] << ": " << o.error;
    }
    EXPECT_NE(LaunchOptions::usage("gradinita").find("--screenshot-frame"), std::string::npos);
}
