// RecordingHost: the host for tests. It records every call with its arguments as texts, in
// order, answers the queries as the test has set them, and lets the test fire the callbacks a
// real host would send (closing a dialog, a share result, the video-ad service's answers).
#pragma once

#include "Classes/Native/Host.h"

#include <set>
#include <string>
#include <vector>

class RecordingHost : public Host {
public:
    using Call = Host::Request;

    // Becomes the current host while it lives; the previous one is restored when it goes.
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // ---- what was called
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callNames() const;
    std::vector<Call> callsNamed(const std::string& name) const;
    void clear() { calls_.clear(); }

    // ---- answers to queries
    void setAppVersion(const std::string& version) { appVersion_ = version; }
    void setInstalledPackages(const std::set<std::string>& packages) { installed_ = packages; }
    // What the user has typed into the text field.
    void typeIntoTextField(const std::string& text) { textFieldContents_ = text; }

    // ---- callbacks a host sends back
    void closeMessageBox();
    void chooseReviewButton(int index);
    void finishShare(int result);
    void answerVideoInit(bool success, const std::string& failureMessage = "");
    void answerVideoPrepare(bool success, const std::string& failureMessage = "");
    void answerVideoTrigger(bool ready);
    void answerVideoWatched(bool completed, const std::string& errorMessage = "");
    void answerEndCard(bool closed);

    // ---- Host: every request is recorded; these also keep or answer what the test set.
    void handle(const Request& request) override;
    void initTextField(float x, float y, float width, float height,
                       const std::string& text) override;
    void setTextFieldString(const std::string& text) override;
    std::string getTextFieldString() override;
    bool isInstalledApp(const std::string& package) override;
    std::string getVerString() override;

private:
    Host* previous_ = nullptr;
    std::vector<Call> calls_;
    std::string appVersion_;
    std::set<std::string> installed_;
    std::string textFieldContents_;
};
