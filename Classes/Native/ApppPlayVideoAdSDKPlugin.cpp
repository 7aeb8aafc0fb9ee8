// ApppPlayVideoAdSDKPlugin: forwards video-ad requests to the current host and routes its
// answers to the receivers registered for them.
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"

#include "Classes/Native/Host.h"
#include "engine/base/Log.h"

namespace {

// Each kind of answer has one pointer slot here, kept for the life of the process. A request
// stores its receiver in the slot and then goes to Host::call; the host's answer enters through
// the matching cb... method, which passes the slot to deliver(). An answer does not empty its
// slot, so one registration serves repeated answers until it is replaced or forgotten.
struct Receivers {
    ApppVideoInitDelegate* init = nullptr;
    ApppVideoPrepareAdDelegate* prepare = nullptr;
    ApppVideoTriggerDelagate* trigger = nullptr;
    ApppVideoOnClickTriggerDelegate* click = nullptr;
    ApppCloseEventDelegate* close = nullptr;
};

Receivers receivers;

// Hands the answer to the receiver, or logs it as dropped when none is registered.
template <class Receiver, class Deliver>
void deliver(Receiver* receiver, const char* answer, Deliver&& call) {
    // The answer name serves only this log line; a missing receiver is not an error for the
    // caller.
    if (!receiver) {
        engine::log("ApppPlayVideoAdSDKPlugin::%s: no receiver registered, dropped", answer);
        return;
    }
    // Nothing reads the slot after this call, so a receiver may register again or forget itself
    // while handling its answer.
    call(*receiver);
}

// Clears the slot, taken by reference, if it points into the given object. Both sides are compared
// as the address of the complete object: an AppLifecycle registered for init and prepare is held
// through two bases with different addresses, yet both casts give the same one.
template <class Receiver>
void forgetIfSame(Receiver*& slot, const void* object) {
    // The cast looks into the object behind the slot, so every filled slot must point at a living
    // receiver, even when a different object is being forgotten.
    if (slot && dynamic_cast<const void*>(slot) == object) {
        slot = nullptr;
    }
}

} // namespace

void ApppPlayVideoAdSDKPlugin::initVideoAd(const std::string& activityClassName,
                                           const std::string& appKey,
                                           const std::string& secondAppKey,
                                           ApppVideoInitDelegate* receiver) {
    // Stored before the host is called, so that a host answering within the call already finds
    // this receiver.
    receivers.init = receiver;
    Host::call(&Host::initVideoAd, activityClassName, appKey, secondAppKey);
}

void ApppPlayVideoAdSDKPlugin::prepareAdDelegate(ApppVideoPrepareAdDelegate* receiver) {
    receivers.prepare = receiver;
    Host::call(&Host::prepareVideoAd);
}

void ApppPlayVideoAdSDKPlugin::loadTrigger(const std::string& triggerId,
                                           const std::string& secondTriggerId,
                                           ApppVideoTriggerDelagate* receiver) {
    // If an earlier load is still unanswered, its answer will go to this newer receiver too.
    receivers.trigger = receiver;
    Host::call(&Host::loadVideoTrigger, triggerId, secondTriggerId);
}

void ApppPlayVideoAdSDKPlugin::onTriggerClick(const std::string& activityClassName,
                                              const std::string& text1, const std::string& text2,
                                              const std::string& text3, const std::string& text4,
                                              const std::string& id1, const std::string& id2,
                                              ApppVideoOnClickTriggerDelegate* receiver) {
    receivers.click = receiver;
    Host::call(&Host::onTriggerClick, activityClassName, text1, text2, text3, text4, id1, id2);
}

// Only registers and sends the host nothing, so it has to run before the end card closes or fails.
void ApppPlayVideoAdSDKPlugin::setLPEventDelegate(ApppCloseEventDelegate* receiver) {
    receivers.close = receiver;
}

void ApppPlayVideoAdSDKPlugin::cbInitSuccess() {
    deliver(receivers.init, "initSuccess", [](auto& r) { r.initSuccess(); });
}

void ApppPlayVideoAdSDKPlugin::cbInitFailure(const std::string& message) {
    deliver(receivers.init, "initFailure", [&](auto& r) { r.initFailure(message); });
}

void ApppPlayVideoAdSDKPlugin::cbPrepareAdSuccess() {
    deliver(receivers.prepare, "prepareAdSuccess", [](auto& r) { r.prepareAdSuccess(); });
}

void ApppPlayVideoAdSDKPlugin::cbPrepareAdFailure(const std::string& message) {
    deliver(receivers.prepare, "prepareAdFailure", [&](auto& r) { r.prepareAdFailure(message); });
}

void ApppPlayVideoAdSDKPlugin::cbTriggerSuccess(const std::string& text1, const std::string& text2,
                                                const std::string& text3) {
    // Capturing the texts by reference is enough because deliver() runs the lambda before it
    // returns.
    deliver(receivers.trigger, "triggerSuccess",
            [&](auto& r) { r.triggerSuccess(text1, text2, text3); });
}

void ApppPlayVideoAdSDKPlugin::cbTriggerFailure(const std::string& text1,
                                                const std::string& text2) {
    deliver(receivers.trigger, "triggerFailure", [&](auto& r) { r.triggerFailure(text1, text2); });
}

void ApppPlayVideoAdSDKPlugin::cbConversion(const std::string& text1, const std::string& text2,
                                            const std::string& text3) {
    deliver(receivers.click, "conversion", [&](auto& r) { r.conversion(text1, text2, text3); });
}

void ApppPlayVideoAdSDKPlugin::cbConversionError(const std::string& message) {
    deliver(receivers.click, "conversionError", [&](auto& r) { r.conversionError(message); });
}

void ApppPlayVideoAdSDKPlugin::cbCloseVideoLP() {
    deliver(receivers.close, "closeVideoLP", [](auto& r) { r.closeVideoLP(); });
}

void ApppPlayVideoAdSDKPlugin::cbFailVideoLP() {
    deliver(receivers.close, "failVideoLP", [](auto& r) { r.failVideoLP(); });
}

// Tests all five slots instead of stopping at a match, since one object may fill several. A new
// receiver kind needs its own line here, or its pointer would outlive the object.
void ApppPlayVideoAdSDKPlugin::forgetObject(const void* object) {
    forgetIfSame(receivers.init, object);
    forgetIfSame(receivers.prepare, object);
    forgetIfSame(receivers.trigger, object);
    forgetIfSame(receivers.click, object);
    forgetIfSame(receivers.close, object);
}
