// RecordingHost: records each host call as the request the host interface describes it with, so
// tests compare whole calls at once.
#include "host/RecordingHost.h"

#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"

// Installs itself as the current host while it lives, gathers the requests that reach handle in
// calls_, and lets a test play the platform's side by calling the bridge callbacks directly, with
// no queue in between. Queries that need a reply are answered from state held in the recorder, not
// from the machine. The host that was current before is remembered and put back at the end, so it
// must outlive this one.
RecordingHost::RecordingHost() : previous_(Host::current()) {
    Host::setCurrent(this);
}

// Nested recorders must be destroyed in reverse order of creation; otherwise this could put back a
// host that no longer exists.
RecordingHost::~RecordingHost() {
    Host::setCurrent(previous_);
}

std::vector<std::string> RecordingHost::callNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        names.push_back(call.name);
    }
    return names;
}

// Gives copies in call order, so the result does not follow calls recorded later; it is empty when
// nothing matches.
std::vector<RecordingHost::Call> RecordingHost::callsNamed(const std::string& name) const {
    std::vector<Call> named;
    for (const Call& call : calls_) {
        if (call.name == name) {
            named.push_back(call);
        }
    }
    return named;
}

void RecordingHost::closeMessageBox() {
    CommonNativeBridge::cbShowMsgBox();
}

void RecordingHost::chooseReviewButton(int index) {
    CommonNativeBridge::cbReview(index);
}

void RecordingHost::finishShare(int result) {
    ShareNativeBridge::cbShare(result);
}

// The failure message is used only when success is false, as in the other answers that take a
// message.
void RecordingHost::answerVideoInit(bool success, const std::string& failureMessage) {
    if (success) {
        ApppPlayVideoAdSDKPlugin::cbInitSuccess();
    } else {
        ApppPlayVideoAdSDKPlugin::cbInitFailure(failureMessage);
    }
}

void RecordingHost::answerVideoPrepare(bool success, const std::string& failureMessage) {
    if (success) {
        ApppPlayVideoAdSDKPlugin::cbPrepareAdSuccess();
    } else {
        ApppPlayVideoAdSDKPlugin::cbPrepareAdFailure(failureMessage);
    }
}

void RecordingHost::answerVideoTrigger(bool ready) {
    if (ready) {
        ApppPlayVideoAdSDKPlugin::cbTriggerSuccess("zone", "trigger", "video");
    } else {
        ApppPlayVideoAdSDKPlugin::cbTriggerFailure("zone", "no video");
    }
}

void RecordingHost::answerVideoWatched(bool completed, const std::string& errorMessage) {
    if (completed) {
        ApppPlayVideoAdSDKPlugin::cbConversion("zone", "trigger", "video");
    } else {
        ApppPlayVideoAdSDKPlugin::cbConversionError(errorMessage);
    }
}

void RecordingHost::answerEndCard(bool closed) {
    if (closed) {
        ApppPlayVideoAdSDKPlugin::cbCloseVideoLP();
    } else {
        ApppPlayVideoAdSDKPlugin::cbFailVideoLP();
    }
}

// This is where calls_ grows; the overrides below also call their Host versions so that the
// request is still recorded.
void RecordingHost::handle(const Request& request) {
    calls_.push_back(request);
}

void RecordingHost::initTextField(float x, float y, float width, float height,
                                  const std::string& initialText) {
    textFieldContents_ = initialText;
    Host::initTextField(x, y, width, height, initialText);
}

void RecordingHost::setTextFieldString(const std::string& contents) {
    textFieldContents_ = contents;
    Host::setTextFieldString(contents);
}

// The Host call is made for the record and its result dropped. The reply is the text last given to
// initTextField or setTextFieldString.
std::string RecordingHost::getTextFieldString() {
    Host::getTextFieldString();
    return textFieldContents_;
}

// The name must match exactly: unlike InstalledAppList, nothing is trimmed here.
bool RecordingHost::isInstalledApp(const std::string& package) {
    Host::isInstalledApp(package);
    return installed_.count(package) > 0;
}

std::string RecordingHost::getVerString() {
    Host::getVerString();
    return appVersion_;
}
