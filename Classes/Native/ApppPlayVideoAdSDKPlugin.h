// ApppPlayVideoAdSDKPlugin: the video-ad service, through the host. Each operation registers one
// receiver for its kind of answer (a later registration replaces the earlier); the host's answers
// arrive at the cb... entry points on the main thread and go to the registered receiver.
#pragma once

#include "Classes/Native/ApppCloseEventDelegate.h"
#include "Classes/Native/ApppVideoInitDelegate.h"
#include "Classes/Native/ApppVideoOnClickTriggerDelegate.h"
#include "Classes/Native/ApppVideoPrepareAdDelegate.h"
#include "Classes/Native/ApppVideoTriggerDelagate.h"

#include <string>

class ApppPlayVideoAdSDKPlugin {
public:
    // Receivers are not owned: one that goes away first must be forgotten.
    static void initVideoAd(const std::string& activityClassName, const std::string& appKey,
                            const std::string& secondAppKey, ApppVideoInitDelegate* receiver);
    static void prepareAdDelegate(ApppVideoPrepareAdDelegate* receiver);
    static void loadTrigger(const std::string& triggerId, const std::string& secondTriggerId,
                            ApppVideoTriggerDelagate* receiver);
    static void onTriggerClick(const std::string& activityClassName, const std::string& text1,
                               const std::string& text2, const std::string& text3,
                               const std::string& text4, const std::string& id1,
                               const std::string& id2, ApppVideoOnClickTriggerDelegate* receiver);
    static void setLPEventDelegate(ApppCloseEventDelegate* receiver);

    // Clears every registration of this object, whichever receiver kinds it implements.
    template <class Receiver>
    static void forgetReceiver(const Receiver* receiver) {
        forgetObject(dynamic_cast<const void*>(receiver));
    }

    // Host answers, on the main thread; with no receiver registered they are logged and dropped.
    static void cbInitSuccess();
    static void cbInitFailure(const std::string& message);
    static void cbPrepareAdSuccess();
    static void cbPrepareAdFailure(const std::string& message);
    static void cbTriggerSuccess(const std::string& text1, const std::string& text2,
                                 const std::string& text3);
    static void cbTriggerFailure(const std::string& text1, const std::string& text2);
    static void cbConversion(const std::string& text1, const std::string& text2,
                             const std::string& text3);
    static void cbConversionError(const std::string& message);
    static void cbCloseVideoLP();
    static void cbFailVideoLP();

private:
    static void forgetObject(const void* object);
};
