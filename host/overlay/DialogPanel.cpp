// DialogPanel: the box grows with its buttons and stays centred on the window; the message wraps
// inside a fixed area, so a long text never pushes the buttons off the screen.
#include "host/overlay/DialogPanel.h"

#include "host/overlay/OverlayWidgets.h"

#include <utility>

namespace {

constexpr float kTitleHeight = 110.0f;
constexpr float kMessageHeight = 380.0f;
constexpr float kButtonGap = 24.0f;
constexpr float kMargin = 40.0f;
constexpr float kButtonWidth = 640.0f;
constexpr std::uint8_t kDimOpacity = 160;

} // namespace

DialogPanel::DialogPanel(const engine::Size& screenSize) {
    // The box and everything in it hang below the backdrop, so its visibility alone shows or hides
    // the whole dialog and is also the open state.
    backdrop_ = OverlayWidgets::panel(screenSize, engine::Color3B::BLACK, kDimOpacity);
    backdrop_->setPosition(screenSize.width * 0.5f, screenSize.height * 0.5f);
    backdrop_->setVisible(false);

    // This height leaves no room for buttons; layOut sets the real one at each open.
    box_ = OverlayWidgets::panel(engine::Size(kBoxWidth, kTitleHeight + kMessageHeight),
                                 OverlayWidgets::kBoxColor);
    backdrop_->addChild(box_.get());
    title_ = OverlayWidgets::label("", OverlayWidgets::kTitleFontSize, OverlayWidgets::kTextColor,
                                   engine::Size(kBoxWidth - 2.0f * kMargin, kTitleHeight));
    box_->addChild(title_.get());
    message_ = OverlayWidgets::label("", OverlayWidgets::kBodyFontSize, OverlayWidgets::kTextColor,
                                     engine::Size(kBoxWidth - 2.0f * kMargin, kMessageHeight));
    box_->addChild(message_.get());
}

void DialogPanel::open(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttonTitles, Choice onChoice) {
    title_->setString(title);
    message_->setString(message);
    // Emptying the list alone would not take the old buttons out of the box's children, so each is
    // detached first.
    for (const auto& button : buttons_) {
        button->removeFromParent();
    }
    buttons_.clear();
    // A button keeps the index of its title in the list, whichever titles before it are empty.
    std::vector<std::pair<std::string, int>> shown;
    for (std::size_t index = 0; index < buttonTitles.size(); ++index) {
        // For example, the titles "Yes", "" and "Later" give two buttons, which report 0 and 2.
        if (!buttonTitles[index].empty()) {
            shown.emplace_back(buttonTitles[index], static_cast<int>(index));
        }
    }
    if (shown.empty()) {
        shown.emplace_back("OK", 0);
    }
    for (const auto& [buttonTitle, index] : shown) {
        engine::ui::Button* const button =
            OverlayWidgets::button(buttonTitle, {kButtonWidth, kButtonHeight});
        // The listener copies the index because the list of shown titles is gone by the time of a
        // click. It also holds this panel, so the panel must outlive any click on its buttons.
        button->addClickEventListener([this, choice = index](engine::Ref*) { choose(choice); });
        box_->addChild(button);
        buttons_.emplace_back(button);
    }
    onChoice_ = std::move(onChoice);
    layOut();
    backdrop_->setVisible(true);
}

void DialogPanel::close() {
    backdrop_->setVisible(false);
    // A click that still arrives after this finds no callback and reports nothing.
    onChoice_ = nullptr;
}

bool DialogPanel::isOpen() const {
    return backdrop_->isVisible();
}

engine::ui::Button* DialogPanel::buttonAt(const engine::Vec2& worldPoint) const {
    for (const auto& button : buttons_) {
        // A closed dialog keeps its buttons, hidden only through the backdrop, so the check has to
        // cover the whole tree and not just the button's own flag.
        if (button->isVisibleInTree() && button->hitTest(worldPoint)) {
            return button.get();
        }
    }
    return nullptr;
}

engine::ui::Button* DialogPanel::defaultButton() const {
    // The first button shown, which need not be index 0. It is still returned after closing, so
    // callers have to check that the dialog is open.
    return buttons_.empty() ? nullptr : buttons_.front().get();
}

void DialogPanel::layOut() {
    // Three buttons take 3 * (96 + 24) + 40 = 400, which makes the box 110 + 380 + 400 = 890 high.
    const float buttonsHeight =
        static_cast<float>(buttons_.size()) * (kButtonHeight + kButtonGap) + kMargin;
    const engine::Size boxSize(kBoxWidth, kTitleHeight + kMessageHeight + buttonsHeight);
    box_->setContentSize(boxSize);
    box_->setPosition(backdrop_->getContentSize().width * 0.5f,
                      backdrop_->getContentSize().height * 0.5f);
    const float centreX = boxSize.width * 0.5f;
    title_->setPosition(centreX, boxSize.height - kTitleHeight * 0.5f);
    message_->setPosition(centreX, boxSize.height - kTitleHeight - kMessageHeight * 0.5f);
    // Heights count up from the box's bottom edge. With three buttons the centres lie at 400 - 24
    // - 48 = 328, then 208 and 88, so the last one ends 40 above the edge, which is kMargin.
    float buttonY = buttonsHeight - kButtonGap - kButtonHeight * 0.5f;
    for (const auto& button : buttons_) {
        button->setPosition(centreX, buttonY);
        buttonY -= kButtonHeight + kButtonGap;
    }
}

void DialogPanel::choose(int index) {
    // Taken out first: the choice may open the next dialog at once.
    Choice onChoice = std::exchange(onChoice_, nullptr);
    // Hidden before the callback runs; hiding afterwards would also close a dialog that the
    // callback had just opened in this same panel.
    backdrop_->setVisible(false);
    if (onChoice) {
        onChoice(index);
    }
}
