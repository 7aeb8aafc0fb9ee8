// Tests of the video-ad plugin: requests reach the host, each answer goes to the receiver
// registered for its kind, a later registration replaces the earlier, and an answer with no
// receiver is logged and dropped.
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"

#include "engine/base/LogCapture.h"
#include "host/RecordingHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Call = RecordingHost::Call;
using ::testing::ElementsAre;

namespace {

// Implements every receiver kind, as the main screen implements several.
class Receiver : public ApppVideoInitDelegate,
                 public ApppVideoPrepareAdDelegate,
                 public ApppVideoTriggerDelagate,
                 public ApppVideoOnClickTriggerDelegate,
                 public ApppCloseEventDelegate {
public:
    explicit Receiver(std::string name) : name_(std::move(name)) {}

    // The answers in the order they came, each with the receiver's name in front, so one
    // comparison shows who heard what and when.
    std::vector<std::string> heard;

    void initSuccess() override { note("initSuccess"); }
    void initFailure(const std::string& message) override { note("initFailure " + message); }
    void prepareAdSuccess() override { note("prepareAdSuccess"); }
    void prepareAdFailure(const std::string& message) override {
        note("prepareAdFailure " + message);
    }
    void triggerSuccess(const std::string& a, const std::string& b, const std::string& c) override {
        note("triggerSuccess " + a + " " + b + " " + c);
    }
    void triggerFailure(const std::string& a, const std::string& b) override {
        note("triggerFailure " + a + " " + b);
    }
    void conversion(const std::string& a, const std::string& b, const std::string& c) override {
        note("conversion " + a + " " + b + " " + c);
    }
    void conversionError(const std::string& message) override {
        note("conversionError " + message);
    }
    void closeVideoLP() override { note("closeVideoLP"); }
    void failVideoLP() override { note("failVideoLP"); }

private:
    // Each override passes through here with its method name and arguments joined by spaces, as in
    // "second: triggerSuccess zone trigger video".
    void note(const std::string& what) { heard.push_back(name_ + ": " + what); }

    std::string name_;
};

class ApppPlayVideoAdSDKPluginTest : public ::testing::Test {
protected:
    // The plugin is used through static calls and keeps its registrations between them, so they
    // would outlast the test. Both receivers are taken out here, while they still exist, so that
    // no later answer reaches a destroyed one.
    void TearDown() override {
        ApppPlayVideoAdSDKPlugin::forgetReceiver(&first);
        ApppPlayVideoAdSDKPlugin::forgetReceiver(&second);
    }

    RecordingHost host;
    Receiver first{"first"};
    Receiver second{"second"};
};

TEST_F(ApppPlayVideoAdSDKPluginTest, RequestsReachTheHostWithTheirArguments) {
    // The arguments differ from each other within each call, so two swapped on the way to the host
    // would show.
    ApppPlayVideoAdSDKPlugin::initVideoAd("org/example/Activity", "KEY0KEY0KEY0KEY0",
                                          "KEY1KEY1KEY1KEY1", &first);
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(&first);
    ApppPlayVideoAdSDKPlugin::loadTrigger("TRIGGER00001", "TRIGGER00002", &first);
    ApppPlayVideoAdSDKPlugin::onTriggerClick("org/example/Activity", "a", "b", "c", "d",
                                             "CLICK0000001", "CLICK0000002", &first);
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(&first);

    // Five requests but four host calls: setLPEventDelegate just registers a receiver. The
    // receivers themselves do not appear among the arguments the host gets.
    EXPECT_THAT(
        host.calls(),
        ElementsAre(
            Call{"initVideoAd", {"org/example/Activity", "KEY0KEY0KEY0KEY0", "KEY1KEY1KEY1KEY1"}},
            Call{"prepareVideoAd", {}}, Call{"loadVideoTrigger", {"TRIGGER00001", "TRIGGER00002"}},
            Call{"onTriggerClick",
                 {"org/example/Activity", "a", "b", "c", "d", "CLICK0000001", "CLICK0000002"}}));
}

TEST_F(ApppPlayVideoAdSDKPluginTest, EachAnswerGoesToTheReceiverOfItsKind) {
    // The kinds are split between two receivers, so an answer sent to the wrong one appears in the
    // wrong list. The order of registration does not matter.
    ApppPlayVideoAdSDKPlugin::initVideoAd("A", "k", "k", &first);
    ApppPlayVideoAdSDKPlugin::loadTrigger("t", "t", &second);
    ApppPlayVideoAdSDKPlugin::onTriggerClick("A", "a", "b", "c", "d", "i", "j", &second);
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(&first);

    host.answerVideoInit(false, "no network");
    host.answerVideoTrigger(true);
    // A watched video arrives as conversion, or as conversionError when it fails. In the same way
    // the end card gives closeVideoLP for true and failVideoLP for false.
    host.answerVideoWatched(true);
    host.answerVideoWatched(false, "aborted");
    host.answerEndCard(true);
    host.answerEndCard(false);

    EXPECT_THAT(first.heard, ElementsAre("first: initFailure no network", "first: closeVideoLP",
                                         "first: failVideoLP"));
    // The words zone, trigger and video come from the recording host, as the test passes none with
    // the successful answers.
    EXPECT_THAT(second.heard, ElementsAre("second: triggerSuccess zone trigger video",
                                          "second: conversion zone trigger video",
                                          "second: conversionError aborted"));
}

TEST_F(ApppPlayVideoAdSDKPluginTest, LaterRegistrationReplacesTheEarlierAndStays) {
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(&first);
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(&second);
    // Two answers after one registration: the first does not use the receiver up, so the second
    // reaches it as well.
    host.answerVideoPrepare(true);
    host.answerVideoPrepare(false, "no fill");

    EXPECT_TRUE(first.heard.empty());
    EXPECT_THAT(second.heard,
                ElementsAre("second: prepareAdSuccess", "second: prepareAdFailure no fill"));
}

TEST_F(ApppPlayVideoAdSDKPluginTest, AnswerWithNoReceiverIsLoggedAndDropped) {
    ApppPlayVideoAdSDKPlugin::loadTrigger("t", "t", &first);
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(&first);
    // One call takes the receiver out of both kinds it was registered for.
    ApppPlayVideoAdSDKPlugin::forgetReceiver(&first);

    // Begins after the registrations, so the lines checked below belong to the two answers. One
    // answer of each kind is sent, and each line names the method that could not be delivered.
    engine::LogCapture log;
    host.answerVideoTrigger(false);
    host.answerEndCard(true);

    EXPECT_TRUE(first.heard.empty());
    EXPECT_TRUE(log.hasLine("ApppPlayVideoAdSDKPlugin::triggerFailure: no receiver registered, "
                            "dropped"));
    EXPECT_TRUE(log.hasLine("ApppPlayVideoAdSDKPlugin::closeVideoLP: no receiver registered, "
                            "dropped"));
}

TEST_F(ApppPlayVideoAdSDKPluginTest, ForgettingOneReceiverKeepsTheOthers) {
    ApppPlayVideoAdSDKPlugin::loadTrigger("t", "t", &first);
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(&second);
    // The first receiver is held for the trigger and the second for the end card. Forgetting must
    // clear just the places that hold the given receiver, so the end card answer still arrives.
    ApppPlayVideoAdSDKPlugin::forgetReceiver(&first);
    host.answerEndCard(true);

    EXPECT_THAT(second.heard, ElementsAre("second: closeVideoLP"));
}

} // namespace
