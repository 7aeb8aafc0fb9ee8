// LayoutReader: the mapping from the JSON layout format (docs/layout-format.md) to engine nodes,
// widgets and timelines.
#include "engine/layout/LayoutReader.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Turns a parsed layout document into a tree of nodes and a timeline. readNode drives the tree: it
// has the node made and filled by the reader for its kind, applies the properties common to all
// nodes, then recurses through readChildren. A nested layout gets a LayoutReader of its own, which
// knows the files open above it. The readers of one node share a single JsonFields, so
// rejectUnread can run once they are all done. Problems are thrown as LayoutError with the path of
// the field, and a half-built tree is dropped.
constexpr std::size_t kMaximumNesting = 16;

// A text field restricted to a few words, as an enumeration.
template <typename Enum>
Enum readChoice(const JsonFields& fields, const std::string& key,
                const std::map<std::string, Enum>& choices) {
    // The word must match exactly, including case. Because the choices sit in a std::map, the
    // error lists them alphabetically, not as written at the call: for hAlign it ends in "center,
    // left, right".
    const std::string word = fields.getString(key);
    const auto found = choices.find(word);
    if (found == choices.end()) {
        std::string allowed;
        for (const auto& [name, value] : choices) {
            allowed += (allowed.empty() ? "" : ", ") + name;
        }
        throw LayoutError(fields.fieldPath(key) + ": \"" + word + "\" is not one of " + allowed);
    }
    return found->second;
}

Color4F toColor4F(const Color4B& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Runs after the reader for the node's kind, so a size or colour given here is set later than
// anything that reader did. A key that is absent leaves the node's present value alone; for a
// nested layout that is the value its own file gave the root.
void readNodeProperties(Node& node, const JsonFields& fields) {
    if (fields.has("name")) {
        node.setName(fields.getString("name"));
    }
    if (fields.has("tag")) {
        node.setTag(fields.getInteger("tag"));
    }
    if (fields.has("zOrder")) {
        node.setLocalZOrder(fields.getInteger("zOrder"));
    }
    if (fields.has("size")) {
        node.setContentSize(fields.getSize("size"));
    }
    if (fields.has("anchor")) {
        node.setAnchorPoint(fields.getVec2("anchor"));
    }
    if (fields.has("position")) {
        node.setPosition(fields.getVec2("position"));
    }
    if (fields.has("scale")) {
        // Scale has two forms: a plain number scales both axes alike, and anything else must be
        // readable as a pair, x first. A malformed value therefore fails in getVec2.
        if (fields.get("scale").is<double>()) {
            node.setScale(static_cast<float>(fields.getNumber("scale")));
        } else {
            const Vec2 scale = fields.getVec2("scale");
            node.setScaleX(scale.x);
            node.setScaleY(scale.y);
        }
    }
    if (fields.has("rotation")) {
        node.setRotation(static_cast<float>(fields.getNumber("rotation")));
    }
    if (fields.has("opacity")) {
        // Clamped before the cast, because a cast alone would wrap: 300 would become 44 and -5
        // would become 251, where the clamp gives 255 and 0.
        node.setOpacity(
            static_cast<std::uint8_t>(std::clamp(fields.getInteger("opacity"), 0, 255)));
    }
    if (fields.has("color")) {
        node.setColor(fields.getColor3("color"));
    }
    if (fields.has("visible")) {
        node.setVisible(fields.getBool("visible"));
    }
}

// Called at the end of makeNode, for widgets only. On a plain Node, Sprite, ParticleSystem or
// NestedLayout these keys are not read, so they are left for rejectUnread in readNode.
void readWidgetProperties(ui::Widget& widget, const JsonFields& fields) {
    if (fields.has("touchEnabled")) {
        widget.setTouchEnabled(fields.getBool("touchEnabled"));
    }
    if (fields.has("swallowTouches")) {
        widget.setSwallowTouches(fields.getBool("swallowTouches"));
    }
    if (fields.has("enabled")) {
        widget.setEnabled(fields.getBool("enabled"));
    }
    if (fields.has("bright")) {
        widget.setBright(fields.getBool("bright"));
    }
}

void readSprite(Sprite& sprite, const JsonFields& fields) {
    if (fields.has("texture")) {
        sprite.setTexture(fields.getString("texture"));
    }
    if (fields.has("flipX")) {
        sprite.setFlippedX(fields.getBool("flipX"));
    }
    if (fields.has("flipY")) {
        sprite.setFlippedY(fields.getBool("flipY"));
    }
}

void readImageView(ui::ImageView& image, const JsonFields& fields) {
    // The scale9 mode is chosen before the texture is loaded, so the image arrives in a widget
    // that already has its final mode. readButton keeps the same order.
    if (fields.has("scale9")) {
        image.setScale9Enabled(fields.getBool("scale9"));
    }
    if (fields.has("texture")) {
        image.loadTexture(fields.getString("texture"));
    }
}

void readText(ui::Text& text, const JsonFields& fields) {
    if (fields.has("fontName")) {
        text.setFontName(fields.getString("fontName"));
    }
    if (fields.has("fontSize")) {
        text.setFontSize(static_cast<float>(fields.getNumber("fontSize")));
    }
    if (fields.has("textColor")) {
        text.setTextColor(fields.getColor4("textColor"));
    }
    if (fields.has("hAlign")) {
        text.setTextHorizontalAlignment(
            readChoice<TextHAlignment>(fields, "hAlign",
                                       {{"left", TextHAlignment::LEFT},
                                        {"center", TextHAlignment::CENTER},
                                        {"right", TextHAlignment::RIGHT}}));
    }
    if (fields.has("vAlign")) {
        text.setTextVerticalAlignment(
            readChoice<TextVAlignment>(fields, "vAlign",
                                       {{"top", TextVAlignment::TOP},
                                        {"center", TextVAlignment::CENTER},
                                        {"bottom", TextVAlignment::BOTTOM}}));
    }
    if (fields.has("areaSize")) {
        text.setTextAreaSize(fields.getSize("areaSize"));
    }
    // The string comes last, when font, size, alignment and area have been set, so the text is
    // first given to a label that is already configured.
    if (fields.has("text")) {
        text.setString(fields.getString("text"));
    }
}

void readTextBMFont(ui::TextBMFont& label, const JsonFields& fields) {
    // The font file goes in before the text, so the string is set on a label that already has its
    // glyphs.
    if (fields.has("fntFile")) {
        label.setFntFile(fields.getString("fntFile"));
    }
    if (fields.has("text")) {
        label.setString(fields.getString("text"));
    }
}

void readButton(ui::Button& button, const JsonFields& fields) {
    if (fields.has("scale9")) {
        button.setScale9Enabled(fields.getBool("scale9"));
    }
    // The three state images are independent: a button may name just a normal one, and the loaders
    // for the other states are then not called.
    if (fields.has("normal")) {
        button.loadTextureNormal(fields.getString("normal"));
    }
    if (fields.has("pressed")) {
        button.loadTexturePressed(fields.getString("pressed"));
    }
    if (fields.has("disabled")) {
        button.loadTextureDisabled(fields.getString("disabled"));
    }
    if (fields.has("pressedAction")) {
        button.setPressedActionEnabled(fields.getBool("pressedAction"));
    }
    if (fields.has("titleFont")) {
        button.setTitleFontName(fields.getString("titleFont"));
    }
    if (fields.has("titleFontSize")) {
        button.setTitleFontSize(static_cast<float>(fields.getNumber("titleFontSize")));
    }
    if (fields.has("titleColor")) {
        button.setTitleColor(fields.getColor3("titleColor"));
    }
    if (fields.has("title")) {
        button.setTitleText(fields.getString("title"));
    }
}

void readSlider(ui::Slider& slider, const JsonFields& fields) {
    if (fields.has("bar")) {
        slider.loadBarTexture(fields.getString("bar"));
    }
    if (fields.has("progressBar")) {
        slider.loadProgressBarTexture(fields.getString("progressBar"));
    }
    // The ball's images are loaded by one call, which hangs on ballNormal. A missing pressed or
    // disabled image is passed as an empty name, while either of them without ballNormal stays
    // unread.
    if (fields.has("ballNormal")) {
        slider.loadSlidBallTextures(
            fields.getString("ballNormal"),
            fields.has("ballPressed") ? fields.getString("ballPressed") : "",
            fields.has("ballDisabled") ? fields.getString("ballDisabled") : "");
    }
    // The maximum is set before the percent so that the percent meets the file's own range. With
    // maxPercent 200 and percent 150, the slider already knows of 200 when it receives 150.
    if (fields.has("maxPercent")) {
        slider.setMaxPercent(fields.getInteger("maxPercent"));
    }
    if (fields.has("percent")) {
        slider.setPercent(fields.getInteger("percent"));
    }
}

void readLoadingBar(ui::LoadingBar& bar, const JsonFields& fields) {
    if (fields.has("texture")) {
        bar.loadTexture(fields.getString("texture"));
    }
    if (fields.has("direction")) {
        bar.setDirection(
            readChoice<ui::LoadingBar::Direction>(fields, "direction",
                                                  {{"left", ui::LoadingBar::Direction::LEFT},
                                                   {"right", ui::LoadingBar::Direction::RIGHT}}));
    }
    // Taken as a number with a fraction, unlike the slider's percent, which has to be an integer.
    if (fields.has("percent")) {
        bar.setPercent(static_cast<float>(fields.getNumber("percent")));
    }
}

// Also used for ScrollView and ListView, which makeNode passes in as layouts, so a key added here
// becomes valid for those types too.
void readLayout(ui::Layout& layout, const JsonFields& fields) {
    using ColorType = ui::Layout::BackGroundColorType;
    if (fields.has("backgroundColorType")) {
        layout.setBackGroundColorType(readChoice<ColorType>(fields, "backgroundColorType",
                                                            {{"none", ColorType::NONE},
                                                             {"solid", ColorType::SOLID},
                                                             {"gradient", ColorType::GRADIENT}}));
    }
    if (fields.has("backgroundColor")) {
        // Without backgroundEndColor the start colour serves as both ends, so a gradient comes out
        // as one even colour. The end colour is looked at only when backgroundColor is present.
        const Color3B start = fields.getColor3("backgroundColor");
        layout.setBackGroundColor(start, fields.has("backgroundEndColor")
                                             ? fields.getColor3("backgroundEndColor")
                                             : start);
    }
    if (fields.has("backgroundOpacity")) {
        layout.setBackGroundColorOpacity(
            static_cast<std::uint8_t>(std::clamp(fields.getInteger("backgroundOpacity"), 0, 255)));
    }
    if (fields.has("backgroundImage")) {
        layout.setBackGroundImage(fields.getString("backgroundImage"));
    }
    if (fields.has("clipping")) {
        layout.setClippingEnabled(fields.getBool("clipping"));
    }
    if (fields.has("layoutType")) {
        layout.setLayoutType(
            readChoice<ui::Layout::Type>(fields, "layoutType",
                                         {{"absolute", ui::Layout::Type::ABSOLUTE},
                                          {"vertical", ui::Layout::Type::VERTICAL},
                                          {"horizontal", ui::Layout::Type::HORIZONTAL},
                                          {"relative", ui::Layout::Type::RELATIVE}}));
    }
}

// Expects the view to have its outer size already; makeNode sees to that. The direction is set
// before the inner size for the same reason: later settings build on earlier ones.
void readScrollView(ui::ScrollView& view, const JsonFields& fields) {
    using Direction = ui::ScrollView::Direction;
    if (fields.has("direction")) {
        view.setDirection(readChoice<Direction>(fields, "direction",
                                                {{"none", Direction::NONE},
                                                 {"vertical", Direction::VERTICAL},
                                                 {"horizontal", Direction::HORIZONTAL},
                                                 {"both", Direction::BOTH}}));
    }
    if (fields.has("innerSize")) {
        view.setInnerContainerSize(fields.getSize("innerSize"));
    }
    if (fields.has("bounce")) {
        view.setBounceEnabled(fields.getBool("bounce"));
    }
    if (fields.has("inertia")) {
        view.setInertiaScrollEnabled(fields.getBool("inertia"));
    }
    if (fields.has("scrollBar")) {
        view.setScrollBarEnabled(fields.getBool("scrollBar"));
    }
}

void readListView(ui::ListView& list, const JsonFields& fields) {
    if (fields.has("itemsMargin")) {
        list.setItemsMargin(static_cast<float>(fields.getNumber("itemsMargin")));
    }
}

float readFloat(const JsonFields& fields, const std::string& key) {
    return static_cast<float>(fields.getNumber(key));
}

void readParticleSystem(ParticleSystem& system, const JsonFields& fields) {
    if (fields.has("texture")) {
        system.setTextureFile(fields.getString("texture"));
    }
    if (fields.has("totalParticles")) {
        system.setTotalParticles(fields.getInteger("totalParticles"));
    }
    if (fields.has("mode")) {
        system.setEmitterMode(
            readChoice<ParticleSystem::Mode>(fields, "mode",
                                             {{"gravity", ParticleSystem::Mode::GRAVITY},
                                              {"radius", ParticleSystem::Mode::RADIUS}}));
    }
    // Pairs each JSON key with the setter it feeds, so a further plain number needs just one more
    // row. A setter has to take a single float and return nothing to fit the table; colours,
    // vectors and integers are handled outside it.
    const std::pair<const char*, void (ParticleSystem::*)(float)> numbers[] = {
        {"duration", &ParticleSystem::setDuration},
        {"emissionRate", &ParticleSystem::setEmissionRate},
        {"life", &ParticleSystem::setLife},
        {"lifeVar", &ParticleSystem::setLifeVar},
        {"angle", &ParticleSystem::setAngle},
        {"angleVar", &ParticleSystem::setAngleVar},
        {"startSize", &ParticleSystem::setStartSize},
        {"startSizeVar", &ParticleSystem::setStartSizeVar},
        {"endSize", &ParticleSystem::setEndSize},
        {"speed", &ParticleSystem::setSpeed},
        {"speedVar", &ParticleSystem::setSpeedVar},
        {"startRadius", &ParticleSystem::setStartRadius},
        {"startRadiusVar", &ParticleSystem::setStartRadiusVar},
        {"endRadius", &ParticleSystem::setEndRadius},
        {"rotatePerSecond", &ParticleSystem::setRotatePerSecond},
    };
    // Keys are applied in table order, not in the order of the file, and a key that is absent
    // leaves the system's own value.
    for (const auto& [key, setter] : numbers) {
        if (fields.has(key)) {
            (system.*setter)(readFloat(fields, key));
        }
    }
    if (fields.has("startColor")) {
        system.setStartColor(toColor4F(fields.getColor4("startColor")));
    }
    if (fields.has("endColor")) {
        system.setEndColor(toColor4F(fields.getColor4("endColor")));
    }
    if (fields.has("gravity")) {
        system.setGravity(fields.getVec2("gravity"));
    }
    if (fields.has("sourcePosition")) {
        system.setSourcePosition(fields.getVec2("sourcePosition"));
    }
    if (fields.has("posVar")) {
        system.setPosVar(fields.getVec2("posVar"));
    }
    // Only an explicit false acts. With true, or with no key, the system stays as create() left
    // it. This comes last, so the system is stopped after its other settings are in place.
    if (fields.has("active") && !fields.getBool("active")) {
        system.stopSystem();
    }
}

} // namespace

// Just stores its arguments. The file is first touched when a tree or timeline is asked for, so a
// missing file shows up as a LayoutError there and not while constructing.
LayoutReader::LayoutReader(std::string path, std::vector<std::string> openFiles)
    : path_(std::move(path)), openFiles_(std::move(openFiles)) {
}

const picojson::value& LayoutReader::document() {
    if (parsed_) {
        return document_;
    }
    const auto contents = FileUtils::getInstance().getContents(path_);
    if (!contents) {
        throw LayoutError("file not found");
    }
    const std::string error = picojson::parse(document_, *contents);
    if (!error.empty()) {
        std::string firstLine = error.substr(0, error.find('\n'));
        throw LayoutError("not valid JSON: " + firstLine);
    }
    parsed_ = true;
    return document_;
}

// The "root" field is required. Other fields at the top of the file are not checked here, since
// the timeline lies beside the root and is read by readTimeline.
RefPtr<Node> LayoutReader::readNodeTree() {
    const JsonFields file(document(), "file");
    const RefPtr<Node> root = readNode(file.get("root"), "root");
    return root;
}

// Gives back a timeline even when the file has none, which lets readNestedLayout run it without a
// check. Each call builds a new one, so timelines from the same file share no playing state.
RefPtr<ActionTimeline> LayoutReader::readTimeline() {
    const JsonFields file(document(), "file");
    RefPtr<ActionTimeline> timeline = ActionTimeline::create();
    if (!file.has("timeline")) {
        return timeline;
    }
    const JsonFields fields(file.get("timeline"), "timeline");
    if (fields.has("duration")) {
        timeline->setDuration(fields.getInteger("duration"));
    }
    if (fields.has("speed")) {
        timeline->setTimeSpeed(static_cast<float>(fields.getNumber("speed")));
    }
    if (fields.has("animations")) {
        const picojson::array& animations = fields.getArray("animations");
        for (std::size_t index = 0; index < animations.size(); ++index) {
            // The index in the path leads the reader of the log to the entry: a fault in the third
            // animation is reported under "timeline.animations[2]".
            const JsonFields animation(animations[index],
                                       "timeline.animations[" + std::to_string(index) + "]");
            const AnimationInfo info{animation.getString("name"), animation.getInteger("start"),
                                     animation.getInteger("end")};
            if (!info.isValid()) {
                throw LayoutError(animation.getPath() + ": start and end must be frames with " +
                                  "start no later than end");
            }
            // Checked before the animation is added, so a misspelt key in an entry is reported
            // rather than ignored.
            animation.rejectUnread();
            timeline->addAnimationInfo(info);
        }
    }
    if (fields.has("tracks")) {
        const picojson::array& tracks = fields.getArray("tracks");
        for (std::size_t index = 0; index < tracks.size(); ++index) {
            readTrack(*timeline, tracks[index], "timeline.tracks[" + std::to_string(index) + "]");
        }
    }
    fields.rejectUnread();
    return timeline;
}

// Adds the keyframes of one property of one node, in the order of the file. The node is known only
// by name and is not looked up in the tree here, so a track can be read without the tree having
// been built.
void LayoutReader::readTrack(ActionTimeline& timeline, const picojson::value& value,
                             const std::string& path) {
    const JsonFields track(value, path);
    const std::string nodeName = track.getString("node");
    const TimelineProperty property =
        readChoice<TimelineProperty>(track, "property",
                                     {{"position", TimelineProperty::Position},
                                      {"scaleX", TimelineProperty::ScaleX},
                                      {"scaleY", TimelineProperty::ScaleY},
                                      {"rotation", TimelineProperty::Rotation},
                                      {"opacity", TimelineProperty::Opacity},
                                      {"color", TimelineProperty::Color},
                                      {"visible", TimelineProperty::Visible},
                                      {"texture", TimelineProperty::Texture}});
    const picojson::array& keyframes = track.getArray("keyframes");
    for (std::size_t index = 0; index < keyframes.size(); ++index) {
        const JsonFields keyframe(keyframes[index],
                                  path + ".keyframes[" + std::to_string(index) + "]");
        TimelineKeyframe frame;
        frame.frameIndex = keyframe.getInteger("frame");
        if (frame.frameIndex < 0) {
            throw LayoutError(keyframe.fieldPath("frame") + ": expected a frame from 0 on");
        }
        // The property decides which type the value must have and which type is stored. Both
        // scales, rotation and opacity share the default case and are stored as float; a new
        // property whose value is not a number needs a case of its own, or getNumber will refuse
        // it.
        switch (property) {
        case TimelineProperty::Position:
            frame.value = keyframe.getVec2("value");
            break;
        case TimelineProperty::Color:
            frame.value = keyframe.getColor3("value");
            break;
        case TimelineProperty::Visible:
            frame.value = keyframe.getBool("value");
            break;
        case TimelineProperty::Texture:
            frame.value = keyframe.getString("value");
            break;
        default:
            frame.value = static_cast<float>(keyframe.getNumber("value"));
            break;
        }
        // Without the key the keyframe keeps the tween setting that TimelineKeyframe starts with.
        if (keyframe.has("tween")) {
            frame.tween = keyframe.getBool("tween");
        }
        keyframe.rejectUnread();
        timeline.addKeyframe(nodeName, property, frame);
    }
    track.rejectUnread();
}

// Builds a node together with everything below it. The path grows with the depth, as in
// "root.children[0].children[2]", and serves only to place errors.
RefPtr<Node> LayoutReader::readNode(const picojson::value& value, const std::string& path) {
    const JsonFields fields(value, path);
    const std::string type = fields.getString("type");
    // For a nested layout the node is the root of the other file, not a wrapper around it. The
    // properties below then override what that file gave its root, and children listed here are
    // added to those it already has.
    RefPtr<Node> node = type == "NestedLayout" ? readNestedLayout(fields) : makeNode(type, fields);
    readNodeProperties(*node, fields);
    readChildren(*node, fields);
    // Has to stay last: the kind's reader, the common properties and the children all read from
    // this same object, and a key not yet read would be refused as unknown.
    fields.rejectUnread();
    return node;
}

// Creates the node and reads the fields of its kind; the common ones are left to readNode. A new
// widget type needs a branch in the chain below, while a type that is not a widget must return
// before it, as Sprite does.
RefPtr<Node> LayoutReader::makeNode(const std::string& type, const JsonFields& fields) {
    if (type == "Node") {
        return Node::create();
    }
    if (type == "Sprite") {
        // The release pool owns what create() returns, so if reading a field throws, the pool
        // still frees the sprite. The returned RefPtr adds a reference of its own.
        Sprite* sprite = Sprite::create();
        readSprite(*sprite, fields);
        return sprite;
    }
    if (type == "ParticleSystem") {
        ParticleSystem* system = ParticleSystem::create();
        readParticleSystem(*system, fields);
        return system;
    }
    // The widget branches meet in this one pointer so that the widget properties are read in a
    // single place. It is set by the time they are read, because an unknown type throws.
    RefPtr<ui::Widget> widget;
    if (type == "ImageView") {
        ui::ImageView* image = ui::ImageView::create();
        readImageView(*image, fields);
        widget = image;
    } else if (type == "Text") {
        ui::Text* text = ui::Text::create();
        readText(*text, fields);
        widget = text;
    } else if (type == "TextBMFont") {
        ui::TextBMFont* label = ui::TextBMFont::create();
        readTextBMFont(*label, fields);
        widget = label;
    } else if (type == "Button") {
        ui::Button* button = ui::Button::create();
        readButton(*button, fields);
        widget = button;
    } else if (type == "Slider") {
        ui::Slider* slider = ui::Slider::create();
        readSlider(*slider, fields);
        widget = slider;
    } else if (type == "LoadingBar") {
        ui::LoadingBar* bar = ui::LoadingBar::create();
        readLoadingBar(*bar, fields);
        widget = bar;
    } else if (type == "Layout") {
        ui::Layout* layout = ui::Layout::create();
        readLayout(*layout, fields);
        widget = layout;
    } else if (type == "ScrollView" || type == "ListView") {
        // A list view is handled as a scroll view with one more reader, so fields for backgrounds,
        // direction and inner size work for both types.
        ui::ScrollView* view =
            type == "ListView" ? ui::ListView::create() : ui::ScrollView::create();
        // The view's size first, so the inner size and the items are laid out against it.
        if (fields.has("size")) {
            // readNodeProperties sets the same size once more later on; this earlier call is the
            // one the readers below depend on.
            view->setContentSize(fields.getSize("size"));
        }
        readLayout(*view, fields);
        readScrollView(*view, fields);
        if (auto* list = dynamic_cast<ui::ListView*>(view)) {
            readListView(*list, fields);
        }
        widget = view;
    } else {
        throw LayoutError(fields.fieldPath("type") + ": unknown node type \"" + type + "\"");
    }
    readWidgetProperties(*widget, fields);
    // The new reference is taken while the local one still holds the widget, so the count does not
    // drop to zero on the way out.
    return RefPtr<Node>(widget.get());
}

RefPtr<Node> LayoutReader::readNestedLayout(const JsonFields& fields) {
    const std::string file = fields.getString("file");
    // If a.csb includes b.csb and that includes a.csb, the reader of b.csb finds a.csb among its
    // open files and refuses it. Names are compared as written, so a loop that spells one file in
    // two ways is ended by the nesting limit instead.
    if (std::find(openFiles_.begin(), openFiles_.end(), file) != openFiles_.end() ||
        file == path_) {
        throw LayoutError(fields.fieldPath("file") + ": \"" + file + "\" includes itself");
    }
    // The list holds the files above this one: none for the outermost file, 16 for the deepest
    // allowed. A chain can thus be 17 files long, and the next include is refused.
    if (openFiles_.size() >= kMaximumNesting) {
        throw LayoutError(fields.fieldPath("file") + ": layouts nested too deeply");
    }
    // The reader below gets its own copy, extended by this file. Since the list holds only
    // ancestors, two siblings may include the same file without being taken for a loop.
    std::vector<std::string> openFiles = openFiles_;
    openFiles.push_back(path_);
    LayoutReader nested(file, std::move(openFiles));
    RefPtr<Node> root;
    RefPtr<ActionTimeline> timeline;
    try {
        root = nested.readNodeTree();
        timeline = nested.readTimeline();
    } catch (const LayoutError& error) {
        // Each level puts its own field and file name in front, so an error deep down reads as the
        // chain of includes that leads to it.
        throw LayoutError(fields.fieldPath("file") + ": in \"" + file + "\": " + error.what());
    }
    // Runs the timeline on the nested root even if no animation is named. The local reference ends
    // with this method, so from here on the running action is what keeps the timeline.
    root->runAction(timeline.get());
    if (fields.has("animation")) {
        const std::string animation = fields.getString("animation");
        // Checked here so that a wrong name fails the load, with the field and file named, instead
        // of showing up when the layout is played.
        if (!timeline->isAnimationInfoExists(animation)) {
            throw LayoutError(fields.fieldPath("animation") + ": \"" + file +
                              "\" has no animation \"" + animation + "\"");
        }
        // Plays once unless loop is present and true.
        timeline->play(animation, fields.has("loop") && fields.getBool("loop"));
    } else if (fields.has("loop")) {
        // Loop has no effect without an animation. The value is read and dropped so that it still
        // has to be a boolean and does not count as unread.
        fields.getBool("loop");
    }
    return root;
}

void LayoutReader::readChildren(Node& node, const JsonFields& fields) {
    if (!fields.has("children")) {
        return;
    }
    const picojson::array& children = fields.getArray("children");
    // The casts look at the node itself rather than the "type" field, so a nested layout whose
    // root is a list view also takes the children given here as items.
    auto* list = dynamic_cast<ui::ListView*>(&node);
    auto* scrollView = dynamic_cast<ui::ScrollView*>(&node);
    for (std::size_t index = 0; index < children.size(); ++index) {
        // The child is complete, with its own children attached, before it joins its parent. The
        // RefPtr holds it until the parent has taken it.
        const RefPtr<Node> child = readNode(children[index], fields.getPath() + ".children[" +
                                                                 std::to_string(index) + "]");
        auto* item = dynamic_cast<ui::Widget*>(child.get());
        // Only widgets can be list items. Another child of a list view, such as a Sprite, falls
        // through to the scroll view's addChild, because a list view passes that cast as well.
        if (list && item) {
            list->pushBackCustomItem(item);
        } else if (scrollView) {
            scrollView->addChild(child.get());
        } else {
            node.addChild(child.get());
        }
    }
}

} // namespace engine
