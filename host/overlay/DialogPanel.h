// DialogPanel: a modal dialog of the desktop host drawn over the game: a dimmed screen, a box with
// a title, a message and one to three buttons in a column. The host's message box is a dialog with
// one "OK" button; the store-review dialog has the three buttons the game names. A choice closes
// the dialog and then reports the button's index, once.
#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "host/overlay/OverlayModal.h"

#include <functional>
#include <string>
#include <vector>

class DialogPanel : public OverlayModal {
public:
    using Choice = std::function<void(int index)>;

    static constexpr float kBoxWidth = 800.0f;
    static constexpr float kButtonHeight = 96.0f;

    // A closed dialog for a window of that size; add getNode() to the overlay.
    explicit DialogPanel(const engine::Size& screenSize);

    engine::Node* getNode() const { return backdrop_.get(); }

    // Shows the texts and buttons, replacing what an open dialog showed and its callback. Empty
    // button titles are left out (a button reports its title's index in the list); with none
    // left, one "OK" button reports 0.
    void open(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttonTitles, Choice onChoice);
    // Hides the dialog without reporting a choice.
    void close();

    const std::string& getTitle() const { return title_->getString(); }
    const std::string& getMessage() const { return message_->getString(); }
    const std::vector<engine::RefPtr<engine::ui::Button>>& getButtons() const { return buttons_; }

    // ---- OverlayModal
    bool isOpen() const override;
    engine::ui::Button* buttonAt(const engine::Vec2& worldPoint) const override;
    engine::ui::Button* defaultButton() const override;

private:
    void layOut();
    void choose(int index);

    engine::RefPtr<engine::ui::Layout> backdrop_;
    engine::RefPtr<engine::ui::Layout> box_;
    engine::RefPtr<engine::ui::Text> title_;
    engine::RefPtr<engine::ui::Text> message_;
    std::vector<engine::RefPtr<engine::ui::Button>> buttons_;
    Choice onChoice_;
};
