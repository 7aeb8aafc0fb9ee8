// Tests of screen capture without a renderer: the request fails, is logged, and the callback comes
// on the main thread with the writable-directory path, not during the call.
#include "engine/base/LogCapture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(HeadlessScreenCaptureTest, ReportsFailureWithTheFullPathOnTheNextDrain) {
    testsupport::WritableDirScope writable;
    engine::LogCapture logs;
    std::optional<bool> succeeded;
    std::string reportedPath;

    engine::captureScreen(
        [&](bool ok, const std::string& fullPath) {
            succeeded = ok;
            reportedPath = fullPath;
        },
        "screenshot.jpg");
    EXPECT_FALSE(succeeded.has_value()) << "the callback waits for the main-thread queue";

    engine::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(succeeded.has_value());
    EXPECT_FALSE(*succeeded);
    EXPECT_EQ(reportedPath, writable.path() + "screenshot.jpg");
    EXPECT_TRUE(logs.contains("screenshot.jpg"));
}

TEST(HeadlessScreenCaptureTest, AnAbsolutePathIsKeptAsGiven) {
    testsupport::WritableDirScope writable;
    EXPECT_EQ(engine::ScreenCapture::fullPathFor("/elsewhere/shot.jpg"), "/elsewhere/shot.jpg");
    EXPECT_EQ(engine::ScreenCapture::fullPathFor("shot.jpg"), writable.path() + "shot.jpg");
}

} // namespace
