// LabelPlix: paging walks the text byte by byte, counting UTF-8 characters against the cell grid;
// typing colours and shows the label's character sprites one per timer tick, so the label is laid
// out once per page and never rebuilt while typing.
#include "Classes/UI/LabelPlix.h"

#include "Classes/UI/SoundManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Besides naming the timer, this key is how isTyping() tells whether a page is still being typed,
// so each path that finishes a page must unschedule it.
constexpr const char* kCharTimerKey = "LabelPlix.charTimer";
constexpr const char* kPageDelayKey = "LabelPlix.pageDelay";
// Used by start() alone; pages reached by a tap wait one interval of their own before the first
// character.
constexpr float kFirstCharDelaySeconds = 0.1f;
constexpr float kIconBlinkSeconds = 0.5f;

// The byte length of a UTF-8 character from its first byte: the count of leading one-bits, so a
// stray continuation byte counts as one byte.
std::size_t characterLength(unsigned char firstByte) {
    if (firstByte < 0x80) {
        return 1;
    }
    // Example: 0xE3 is 1110 0011 in binary, so three leading ones give a three-byte character.
    // Callers clamp the result to the bytes left, since a text may be cut off inside a character.
    std::size_t ones = 0;
    while (ones < 8 && (firstByte & (0x80u >> ones)) != 0) {
        ++ones;
    }
    return std::max<std::size_t>(1, ones);
}

// True for the two characters backslash and n, which count as a line break just like a real
// newline. Callers then have to step two bytes instead of one.
bool isEscapedBreak(const std::string& text, std::size_t position) {
    return position + 1 < text.size() && text[position] == '\\' && text[position + 1] == 'n';
}

// Accepts a position at or past the end and answers false there, so format() can ask about the
// byte after a control sequence without checking first.
bool isBreakAt(const std::string& text, std::size_t position) {
    return position < text.size() && (text[position] == '\n' || isEscapedBreak(text, position));
}

// The page mode a control sequence at `position` starts, with the sequence's byte length; Append
// when there is none.
std::pair<LabelPlix::Mode, std::size_t> controlAt(const std::string& text, std::size_t position) {
    // The position must lie inside the text. Callers test the returned length rather than the
    // mode, because a length of 0 is what says that ordinary text follows.
    const char byte = text[position];
    if (byte == '\x08') {
        return {LabelPlix::NewBox, 1};
    }
    if (byte == '\x07') {
        return {LabelPlix::Continue, 1};
    }
    if (byte == '\\' && position + 1 < text.size()) {
        if (text[position + 1] == 'b') {
            return {LabelPlix::NewBox, 2};
        }
        if (text[position + 1] == 'a') {
            return {LabelPlix::Continue, 2};
        }
    }
    return {LabelPlix::Append, 0};
}

// How many whole cells fit in a length, never fewer than one, so a box that is too small or a cell
// size of zero still gives format() a usable grid. Example: a length of 300 with cells of 32 gives
// 9.375, hence 9 cells.
int cellsIn(float length, float cell) {
    if (!(cell > 0.0f)) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::floor(length / cell)));
}

} // namespace

LabelPlix* LabelPlix::create(engine::Node* templateNode) {
    LabelPlix* label = engine::makeAutoreleased<LabelPlix>();
    label->init(templateNode);
    return label;
}

// The label takes over the template's anchor, position and size. The size matters beyond looks:
// format() divides it into cells, so it must be set before any text is added.
bool LabelPlix::init(engine::Node* templateNode) {
    if (templateNode == nullptr) {
        engine::logProblem("LabelPlix: no template node, the label keeps an empty box");
        return true;
    }
    setAnchorPoint(templateNode->getAnchorPoint());
    setPosition(templateNode->getPosition());
    setDimensions(templateNode->getContentSize());
    return true;
}

// Taps come from the named widget below tapRoot when both are given, otherwise from widgetName
// below the parent. Failing to find a widget costs only the taps: the label is still added to the
// parent and can still type.
void LabelPlix::attach(engine::Node* parent, const std::string& widgetName, int zOrder,
                       engine::Node* tapRoot, const std::string& tapWidgetName) {
    if (parent == nullptr) {
        engine::logProblem("LabelPlix: no parent to attach the label to");
        return;
    }
    engine::Node* tapNode = (tapRoot != nullptr && !tapWidgetName.empty())
                                ? tapRoot->findDescendant(tapWidgetName)
                                : parent->findDescendant(widgetName);
    auto* tapWidget = dynamic_cast<engine::ui::Widget*>(tapNode);
    if (tapWidget == nullptr) {
        engine::logProblem(
            "LabelPlix: no tap widget \"%s\"; the label takes no taps",
            (tapNode == nullptr && !tapWidgetName.empty() ? tapWidgetName : widgetName).c_str());
    } else {
        tapWidget->setTouchEnabled(true);
        // The widget's listener keeps the label alive, so a tap never reaches a freed label.
        const engine::RefPtr<LabelPlix> self(this);
        tapWidget->addTouchEventListener(
            [self](engine::Ref* sender, engine::ui::TouchEventType type) {
                self->onTapEvent(sender, type);
            });
    }
    parent->addChild(this, zOrder);
}

void LabelPlix::onTapEvent(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    // Reacts as the finger goes down; the later phases of the same touch are ignored, so one touch
    // counts as one tap.
    if (type == engine::ui::TouchEventType::BEGAN) {
        onTap();
    }
}

void LabelPlix::setPageIcon(engine::ui::ImageView* icon, const std::string& imageA,
                            const std::string& imageB) {
    pageIcon_ = icon;
    pageIconImageA_ = imageA;
    pageIconImageB_ = imageB;
    // The icon stays hidden until startNextPageIndicator() runs at the end of a page.
    if (pageIcon_) {
        pageIcon_->setVisible(false);
    }
}

// Each entry goes through addString(), so an Append entry joins the page before it and a long one
// splits; page numbers need not match positions in the list.
void LabelPlix::setString(const std::vector<strInfo>& pages) {
    for (const strInfo& page : pages) {
        addString(page.text, page.cellSize, page.fontFile, page.mode, engine::Color3B::BLACK);
    }
}

// Drops the old pages with their effects and prepares new ones. The display does not change until
// start() is called.
void LabelPlix::setString(const std::string& text, const engine::Size& cellSize,
                          const std::string& fontFile, const engine::Color3B& colour) {
    pages_.clear();
    addString(text, cellSize, fontFile, Append, colour);
}

// Splits the text into pages and returns the zero-based index of the last page held, or -1 when
// there is none. Example: text filling three pages on an empty label returns 2.
int LabelPlix::addString(const std::string& text, const engine::Size& cellSize,
                         const std::string& fontFile, Mode mode, const engine::Color3B& colour) {
    strInfo prepared;
    prepared.cellSize = cellSize;
    prepared.fontFile = fontFile;
    prepared.colour = colour;
    prepared.mode = mode;
    std::vector<LabelFormat> formats;
    if (mode == Append && !pages_.empty()) {
        // The joined text replaces the last page, which keeps its look and its mode.
        prepared = pages_.back();
        pages_.pop_back();
        // The joined text is paged again from its beginning, since the old last page may have had
        // room left. The cell size, font and colour passed in are not used here.
        formats = format(prepared.text + text, prepared.cellSize, Append);
    } else {
        formats = format(text, cellSize, mode);
    }
    for (std::size_t index = 0; index < formats.size(); ++index) {
        strInfo page = prepared;
        page.text = formats[index].text;
        // The first page keeps the mode chosen above; the later ones take the mode format() found,
        // which a control sequence inside the text may have changed.
        if (index > 0) {
            page.mode = formats[index].mode;
        }
        pages_.push_back(page);
    }
    return static_cast<int>(pages_.size()) - 1;
}

// Cuts the text into pages that fit the box, adding a line break wherever a line runs full. The
// grid it computes stays in the members, and start() later reads linesPerPage_ to decide which
// pages share the screen.
std::vector<LabelPlix::LabelFormat> LabelPlix::format(const std::string& text,
                                                      const engine::Size& cellSize, Mode mode) {
    const engine::Size box = getDimensions();
    charactersPerLine_ = cellsIn(box.width, cellSize.width);
    linesPerPage_ = cellsIn(box.height, cellSize.height);

    std::vector<LabelFormat> pages;
    std::string page;
    Mode pageMode = mode;
    int lineCount = 0;
    int line = 1;
    const auto endPage = [&](Mode nextMode) {
        // Empty pages are dropped, so control sequences in a row, or one at the very start, leave
        // no blank page; only the mode of the last one carries over.
        if (!page.empty()) {
            pages.push_back({page, pageMode});
        }
        page.clear();
        pageMode = nextMode;
        lineCount = 0;
        line = 1;
    };
    const auto endLine = [&]() {
        ++line;
        lineCount = 0;
        // A page that overflows is followed by one of the same mode. The break that filled it
        // stays at the end of its text.
        if (line > linesPerPage_) {
            endPage(pageMode);
        }
    };

    std::size_t position = 0;
    while (position < text.size()) {
        // A zero byte ends the text early, and a line break just before it is dropped.
        if (text[position] == '\0') {
            if (!page.empty() && page.back() == '\n') {
                page.pop_back();
            }
            break;
        }
        if (isBreakAt(text, position)) {
            page += '\n';
            position += text[position] == '\n' ? 1 : 2;
            endLine();
            continue;
        }
        const auto [controlMode, controlLength] = controlAt(text, position);
        if (controlLength > 0) {
            // Line breaks directly before and after a control sequence only separate it from the
            // text around it. Both are removed, so neither page gains a blank line.
            if (!page.empty() && page.back() == '\n') {
                page.pop_back();
            }
            position += controlLength;
            if (isBreakAt(text, position)) {
                position += text[position] == '\n' ? 1 : 2;
            }
            endPage(controlMode);
            continue;
        }
        const std::size_t length = std::min(
            characterLength(static_cast<unsigned char>(text[position])), text.size() - position);
        page.append(text, position, length);
        position += length;
        ++lineCount;
        // The last line of a page keeps one cell free for the next-page icon.
        const int limit = line >= linesPerPage_ ? charactersPerLine_ - 1 : charactersPerLine_;
        // Example: with 10 cells and 3 lines, the first two lines take 10 characters and the third
        // 9, so 29 fit on a page. No break is added at the end of the text or where the text has
        // its own break, which would otherwise leave a blank line after an exactly full one.
        if (lineCount >= limit && position < text.size() && !isBreakAt(text, position)) {
            page += '\n';
            endLine();
        }
    }
    // Stores whatever is left on the last, partly filled page.
    endPage(pageMode);
    return pages;
}

// Sets how the zero-based page appears. A time of 0 shows the page at once; otherwise it is the
// interval of the typing timer. Without perCharacter the time is for the whole page and is divided
// here once, so text appended later does not rescale it.
void LabelPlix::setInEffect(int page, const UnitInfo& effect, bool perCharacter) {
    if (page < 0 || page >= getPageMax()) {
        engine::logProblem("LabelPlix: no page %d for an in-effect", page);
        return;
    }
    strInfo& target = pages_[static_cast<std::size_t>(page)];
    target.inEffect = effect;
    if (!perCharacter) {
        target.inEffect.time =
            target.text.empty() ? 0.0f : effect.time / static_cast<float>(target.text.size());
    }
}

void LabelPlix::setInEffect(int page, Unit kind, float time, const std::string& sound,
                            bool perCharacter) {
    setInEffect(page, UnitInfo{kind, 0, time, sound}, perCharacter);
}

// Follows the same rules as setInEffect(): a page out of range is logged and ignored, and a
// whole-page time is shared out over the text present at this moment.
void LabelPlix::setOutEffect(int page, const UnitInfo& effect, bool perCharacter) {
    if (page < 0 || page >= getPageMax()) {
        engine::logProblem("LabelPlix: no page %d for an out-effect", page);
        return;
    }
    strInfo& target = pages_[static_cast<std::size_t>(page)];
    target.outEffect = effect;
    if (!perCharacter) {
        target.outEffect.time =
            target.text.empty() ? 0.0f : effect.time / static_cast<float>(target.text.size());
    }
}

void LabelPlix::setOutEffect(int page, Unit kind, float time, const std::string& sound,
                             bool perCharacter) {
    setOutEffect(page, UnitInfo{kind, 0, time, sound}, perCharacter);
}

int LabelPlix::getPageMax() const {
    return static_cast<int>(pages_.size());
}

// Zero-based, whereas the page callbacks receive this number plus one.
int LabelPlix::getCurrentPage() const {
    return currentPage_;
}

bool LabelPlix::isTyping() const {
    return isScheduled(kCharTimerKey);
}

// Shows the first page from its beginning and may be called again to restart. The font, letters
// and typing state are all set here, so pages must be added first; without any, the label is
// emptied.
void LabelPlix::start(bool skippable) {
    skippable_ = skippable;
    currentPage_ = 0;
    bytePosition_ = 0;
    letterIndex_ = 0;
    skipRequested_ = false;
    mergedPages_ = 0;
    unschedule(kCharTimerKey);
    stopNextPageIndicator();
    if (pages_.empty()) {
        engine::logProblem("LabelPlix: started without a page");
        TextBMFont::setString("");
        return;
    }
    const strInfo& first = pages_.front();
    std::string shown = first.text;
    // Continue pages that follow are laid out together with the first while lines remain, so later
    // typing does not move the letters. Example: with 3 lines per page, a one-line page is joined
    // by a two-line Continue page; the screen then counts 3 lines and the next page is left out.
    for (std::size_t index = 1; index < pages_.size(); ++index) {
        const int shownLines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
        if (shownLines >= linesPerPage_ || pages_[index].mode != Continue) {
            break;
        }
        shown += '\n';
        shown += pages_[index].text;
        ++mergedPages_;
    }
    showPage(first, shown);
    if (first.inEffect.time == 0.0f) {
        for (int index = 0; index < static_cast<int>(getStringLength()); ++index) {
            if (engine::Sprite* letter = getLetter(index)) {
                letter->setColor(first.colour);
            }
        }
        startNextPageIndicator();
        return;
    }
    // The letters are already laid out in their final places; typing only reveals them one after
    // another.
    hideAllLetters();
    startTyping(kFirstCharDelaySeconds);
}

void LabelPlix::showPage(const strInfo& page, const std::string& text) {
    // The font is set only when it differs from the current one, and before the text, so that the
    // letters are laid out with the right font.
    if (!page.fontFile.empty() && page.fontFile != getFntFile()) {
        setFntFile(page.fontFile);
    }
    // A page starts from fresh letters even when it repeats the text already shown.
    if (text == getString()) {
        layoutLetters();
    } else {
        TextBMFont::setString(text);
    }
}

void LabelPlix::hideAllLetters() {
    for (int index = 0; index < static_cast<int>(getStringLength()); ++index) {
        if (engine::Sprite* letter = getLetter(index)) {
            letter->setVisible(false);
        }
    }
}

void LabelPlix::startTyping(float firstDelaySeconds) {
    // Reads the interval of the current page, so currentPage_ must be set before this is called.
    const float interval = pages_[static_cast<std::size_t>(currentPage_)].inEffect.time;
    schedule([this](float deltaSeconds) { charTimer(deltaSeconds); }, kCharTimerKey, interval,
             kRepeatForever, firstDelaySeconds);
}

// Each tick reveals one letter. The page is finished on the tick after its last letter: a page
// reading "AB" shows A, then B, and ends on the third tick.
void LabelPlix::charTimer(float /*deltaSeconds*/) {
    // A tap only leaves a request, and the rest of the page appears here on the next tick.
    if (skipRequested_) {
        skipRequested_ = false;
        showAllChar();
        return;
    }
    const strInfo& page = pages_[static_cast<std::size_t>(currentPage_)];
    while (bytePosition_ < page.text.size()) {
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(page.text[bytePosition_])),
                     page.text.size() - bytePosition_);
        engine::Sprite* letter = getLetter(letterIndex_);
        // The letter index moves by one per character while the byte position moves by the
        // character's length, which keeps the two in step for multi-byte text.
        ++letterIndex_;
        bytePosition_ += length;
        // A character without a sprite takes no tick and makes no sound; the loop goes straight on
        // to the next one.
        if (letter != nullptr) {
            letter->setColor(page.colour);
            letter->setVisible(true);
            SoundManager::getInstance()->playEffect(page.inEffect.sound);
            return;
        }
    }
    // Unscheduled before the callback, so isTyping() is already false when the callback asks.
    unschedule(kCharTimerKey);
    if (onPageTyped_) {
        onPageTyped_(this, currentPage_ + 1);
    }
    startNextPageIndicator();
}

// Reveals the rest of the page from where typing stopped, without sounds, and finishes it as
// charTimer() does. It also shows whole pages whose effect time is 0 when a tap reaches them.
void LabelPlix::showAllChar() {
    const strInfo& page = pages_[static_cast<std::size_t>(currentPage_)];
    while (bytePosition_ < page.text.size()) {
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(page.text[bytePosition_])),
                     page.text.size() - bytePosition_);
        if (engine::Sprite* letter = getLetter(letterIndex_)) {
            letter->setColor(page.colour);
            letter->setVisible(true);
        }
        ++letterIndex_;
        bytePosition_ += length;
    }
    unschedule(kCharTimerKey);
    if (onPageTyped_) {
        onPageTyped_(this, currentPage_ + 1);
    }
    startNextPageIndicator();
}

// What a tap does depends on the state, checked in this order: during typing it may ask for a
// skip, during the page delay it is ignored, after the last page it only reports, and otherwise it
// moves to the next page.
void LabelPlix::onTap() {
    if (pages_.empty()) {
        return;
    }
    if (pages_[static_cast<std::size_t>(currentPage_)].inEffect.time != 0.0f && isTyping()) {
        if (skippable_) {
            skipRequested_ = true;
        }
        return;
    }
    if (pageDelayLeft_ != 0.0f) {
        return;
    }
    skipRequested_ = false;
    if (currentPage_ + 1 >= getPageMax()) {
        if (onTapAfterLastPage_) {
            onTapAfterLastPage_(this, currentPage_ + 1);
        }
        return;
    }
    ++currentPage_;
    const strInfo& page = pages_[static_cast<std::size_t>(currentPage_)];
    if (page.mode == Continue && mergedPages_ > 0) {
        // Already on screen below the previous page: type on past the joining line break.
        ++letterIndex_;
        --mergedPages_;
    } else {
        // This page replaces the screen, so no joined pages remain and letters count from 0 again.
        // A Continue page that was not joined by start() comes this way too.
        mergedPages_ = 0;
        showPage(page, page.text);
        hideAllLetters();
        letterIndex_ = 0;
    }
    if (onPageChanged_) {
        onPageChanged_(this, currentPage_ + 1);
    }
    // Byte positions are relative to each page's own text, so this restarts even for a joined
    // page, whose letter index runs on.
    bytePosition_ = 0;
    stopNextPageIndicator();
    if (page.inEffect.time == 0.0f) {
        showAllChar();
    } else {
        startTyping(page.inEffect.time);
    }
}

// Called once a page is fully shown: starts the wait during which taps are ignored, and the
// blinking icon.
void LabelPlix::startNextPageIndicator() {
    pageDelayLeft_ = pageDelay_;
    if (pageDelayLeft_ > 0.0f) {
        schedule([this](float deltaSeconds) { pageNextDelayTimer(deltaSeconds); }, kPageDelayKey);
    }
    if (isIconBlinking()) {
        // Stops an earlier blink first, so that two never run on the icon together.
        pageIcon_->stopAllActions();
        pageIcon_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Show::create(), engine::DelayTime::create(kIconBlinkSeconds),
            engine::Hide::create(), engine::DelayTime::create(kIconBlinkSeconds))));
    }
}

void LabelPlix::stopNextPageIndicator() {
    if (isIconBlinking()) {
        pageIcon_->stopAllActions();
        // The blink may be stopped in its visible half, so the icon has to be hidden explicitly.
        pageIcon_->setVisible(false);
    }
}

// The blink is used when there is an icon and at least one of its two image names is empty.
bool LabelPlix::isIconBlinking() const {
    return pageIcon_ && (pageIconImageA_.empty() || pageIconImageB_.empty());
}

void LabelPlix::pageNextDelayTimer(float deltaSeconds) {
    pageDelayLeft_ -= deltaSeconds;
    if (pageDelayLeft_ <= 0.0f) {
        // Set to exactly 0 because onTap() compares with 0 and would go on ignoring taps at a
        // small negative remainder.
        pageDelayLeft_ = 0.0f;
        unschedule(kPageDelayKey);
    }
}

// Called when typing ends or is skipped, with the one-based number of the page, before the
// next-page icon starts.
void LabelPlix::setCallback(PageCallback onPageTyped) {
    onPageTyped_ = std::move(onPageTyped);
}

// Called when a tap moves to another page, before its first new letter is shown; start() does not
// call it for the first page.
void LabelPlix::setCallbackChangedPage(PageCallback onPageChanged) {
    onPageChanged_ = std::move(onPageChanged);
}

// Called on each accepted tap once the last page is complete, with the number of pages as its
// argument. The label itself stays as it is.
void LabelPlix::setCallbackFinTap(PageCallback onTapAfterLastPage) {
    onTapAfterLastPage_ = std::move(onTapAfterLastPage);
}

// Read when a page finishes, so a wait already running keeps its old length.
void LabelPlix::setDelayPage(float seconds) {
    pageDelay_ = seconds;
}
