// PopupShareAlert: the share confirmation. It shows the screenshot and the host's text field over
// the panel, filled with the share text for Twitter and empty for Facebook; Send hands the text as
// the player edited it and the picture to the host, Cancel closes without sending. The screen
// that opens it holds it; its layout leaves the screen when its hide animation has ended.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class PopupShareAlert : public Popup {
public:
    enum kShareType {
        kShareTypeTwitter = 0,
        kShareTypeFacebook = 1,
    };

    // Autoreleased; nullptr (logged) when the layout does not load.
    static PopupShareAlert* create(const std::string& layoutPath);
    // A confirmation from "csb/common_share_alert.csb" for the screenshot file, placed in the
    // screen's middle, a little above it, added to `screen` with `zOrder` and shown. `holder` is
    // the screen's hold on its confirmation: an earlier one's layout leaves the screen first.
    static PopupShareAlert* openOn(engine::Node* screen, int kind, int zOrder,
                                   engine::RefPtr<PopupShareAlert>& holder);

    // Remembers the screenshot file and shows the confirmation for that service.
    void showWithFilename(const std::string& file, int kind);
    virtual void show(engine::Node* layout, int kind);
    // Plays "alert_hide" once; at its last frame hides the layout, shows the banner again and
    // takes the layout off the screen.
    void hide(Callback onHidden) override;
    void show() override;

    // The share text of the dictionary's three words, one blank between them.
    static std::string shareText();
    // How far the layout moves down for a screen of that height in pixels.
    static float placementOffset(float screenHeight);
    const std::string& getFilename() const { return filename_; }
    int getKind() const { return kind_; }

private:
    PopupShareAlert() = default;
    void send();
    void close(engine::Node* clicked);

    std::string filename_;
    int kind_ = kShareTypeTwitter;
    bool closing_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
