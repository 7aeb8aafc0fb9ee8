// LabelPlix: a typewriter label. It pages a long text into a fixed box by a fixed character cell,
// types each page one character per tick with a short sound, blinks a next-page icon, and lets a
// tap skip the typing or turn the page; the box comes from a template node of a layout file.
#pragma once

#include "Classes/Scene/SceneNames.h"
#include "engine/base/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

class LabelPlix : public engine::ui::TextBMFont {
public:
    // How a page is shown: Continue keeps the previous page in the box and types on below it,
    // NewBox clears the box. Append is only an argument of addString: join the last page.
    enum Mode : int { Append = 0, Continue = 1, NewBox = 2 };
    // Effect kinds a page carries in and out; the label keeps them with the page and types every
    // page the same way, so only an effect's time and sound change what is seen and heard.
    enum Unit : int { UnitNone = 0, UnitFade = 1, UnitCut = 2 };

    struct UnitInfo {
        int kind = UnitNone;
        int value = 0;
        float time = 0.0f;
        std::string sound;
    };

    struct strInfo {
        std::string text;
        Mode mode = Append;
        engine::Size cellSize;
        std::string fontFile;
        engine::Color3B colour = engine::Color3B::BLACK;
        UnitInfo inEffect{UnitNone, 0, 0.05f, kTalkSound};
        UnitInfo outEffect{UnitCut, 0, 0.0f, ""};
        std::string spareText;
    };

    struct LabelFormat {
        std::string text;
        Mode mode = Append;
    };

    // Called with the label and the page number counted from 1.
    using PageCallback = std::function<void(LabelPlix* sender, long page)>;

    static constexpr const char* kTalkSound = scene_names::sound::kTalk;

    static LabelPlix* create(engine::Node* templateNode);

    virtual void onTapEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // Routes the touches of the tap widget (`tapWidgetName` below `tapRoot` when both are given,
    // else `widgetName` below `parent`) to onTapEvent, then adds the label to `parent`.
    virtual void attach(engine::Node* parent, const std::string& widgetName, int zOrder,
                        engine::Node* tapRoot, const std::string& tapWidgetName);
    virtual bool init(engine::Node* templateNode);
    virtual void setPageIcon(engine::ui::ImageView* icon, const std::string& imageA,
                             const std::string& imageB);
    virtual void setString(const std::vector<strInfo>& pages);
    virtual void setString(const std::string& text, const engine::Size& cellSize,
                           const std::string& fontFile, const engine::Color3B& colour);
    // Pages `text` and appends the pages; the index of the last page.
    virtual int addString(const std::string& text, const engine::Size& cellSize,
                          const std::string& fontFile, Mode mode, const engine::Color3B& colour);
    // The time is per character when `perCharacter`, else spread over the page text's bytes.
    virtual void setInEffect(int page, const UnitInfo& effect, bool perCharacter);
    virtual void setInEffect(int page, Unit kind, float time, const std::string& sound,
                             bool perCharacter);
    virtual void setOutEffect(int page, const UnitInfo& effect, bool perCharacter);
    virtual void setOutEffect(int page, Unit kind, float time, const std::string& sound,
                              bool perCharacter);
    virtual int getPageMax() const;
    virtual int getCurrentPage() const;
    virtual void start(bool skippable);
    virtual void pageNextDelayTimer(float deltaSeconds);
    virtual void charTimer(float deltaSeconds);
    virtual void setCallback(PageCallback onPageTyped);
    virtual void setCallbackChangedPage(PageCallback onPageChanged);
    virtual void setCallbackFinTap(PageCallback onTapAfterLastPage);
    virtual void onTap();
    virtual void setDelayPage(float seconds);

    // Pages a text against the box and the cell; also stores the line and character limits.
    std::vector<LabelFormat> format(const std::string& text, const engine::Size& cellSize,
                                    Mode mode);

    const std::vector<strInfo>& getPages() const { return pages_; }
    int getCharactersPerLine() const { return charactersPerLine_; }
    int getLinesPerPage() const { return linesPerPage_; }
    bool isTyping() const;
    bool isPageDelayRunning() const { return pageDelayLeft_ > 0.0f; }

protected:
    LabelPlix() = default;

private:
    void showAllChar();
    void hideAllLetters();
    void startTyping(float firstDelaySeconds);
    void startNextPageIndicator();
    void stopNextPageIndicator();
    bool isIconBlinking() const;
    void showPage(const strInfo& page, const std::string& text);

    engine::RefPtr<engine::ui::ImageView> pageIcon_;
    std::string pageIconImageA_;
    std::string pageIconImageB_;
    std::vector<strInfo> pages_;
    int currentPage_ = 0;
    int letterIndex_ = 0;
    std::size_t bytePosition_ = 0;
    int linesPerPage_ = 10;
    int charactersPerLine_ = 10;
    int mergedPages_ = 0;
    float pageDelayLeft_ = 0.0f;
    float pageDelay_ = 0.35f;
    bool skipRequested_ = false;
    bool skippable_ = false;
    PageCallback onPageTyped_;
    PageCallback onPageChanged_;
    PageCallback onTapAfterLastPage_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
