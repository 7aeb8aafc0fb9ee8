// Tests of the SDL renderer off screen: a small node tree is drawn and its pixels checked at known
// points (colour, inherited opacity, a mirrored image, a hidden node, clipping inside a list,
// global z-order, what cannot be seen left undrawn, opaque images copied without blending),
// unchanged bottom layers composed once, the
// same tree is drawn alike in a window and in later frames, gradients, label colours and resized
// images keep their looks, and captures write readable JPEG files.
#include "engine/sdl/SdlRenderer.h"

#include "engine/base/LogCapture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/sdl/SurfacePixels.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;
using sdltest::expectNear;
using sdltest::Pixel;
using sdltest::pixelAt;
using sdltest::writeHalvesPng;

// The tests put nodes under root_, draw them through the renderer on an off-screen context, read
// the frame back and compare single pixels or the renderer's own counters. The fixture writes
// small images to a temporary folder and builds a new context and renderer for each test, so the
// counters start from nothing. Many tests share buildScene(), whose nodes stand apart, except for
// one pair that overlaps on purpose, so a pixel speaks for one node. Design and output both have
// this side, so a design unit is one pixel, with y counted up from the bottom.
constexpr int kSide = 100;

// A 20×10 PNG, red on its left half and green on its right, a 10×10 white SVG square, and a
// 10×10 SVG white over its left 5.5 units only, so its edge falls inside a design pixel.
void writeTestImages(const std::string& folder) {
    // Two colours let one pixel on each side tell whether the image was mirrored or turned. Both
    // halves are opaque, which the test of copying without blending depends on.
    writeHalvesPng(folder + "halves.png", 20, 10, {255, 0, 0}, {0, 255, 0});
    // White takes on a tint unchanged, so a tinted copy of this square shows exactly the tint's
    // colour.
    engine::FileUtils::getInstance().writeStringToFile(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='10' height='10' fill='#ffffff'/></svg>",
        folder + "white.svg");
    engine::FileUtils::getInstance().writeStringToFile(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='5.5' height='10' fill='#ffffff'/></svg>",
        folder + "edge.svg");
}

// With the anchor in the lower left corner, x and y name that corner: halves.png at (60, 10)
// covers x 60 to 80 and y 10 to 20. The pixel positions in the checks are worked out from this.
engine::Sprite* spriteAt(const std::string& file, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    sprite->setPosition(x, y);
    return sprite;
}

// The two colours belong to the panel's own top and bottom, so turning the panel carries them
// round with it.
engine::ui::Layout* gradientPanel(const Size& size, const Color3B& top, const Color3B& bottom) {
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(size);
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(top, bottom);
    return panel;
}

// The opacity is that of the fill, not of the node: 128 of 255 leaves blue 255 at about 128 over
// black.
engine::ui::Layout* solidPanel(const Size& size, const Color3B& color, std::uint8_t opacity) {
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(size);
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(color);
    panel->setBackGroundColorOpacity(opacity);
    return panel;
}

// Owns what a drawing needs. A test adds nodes to root_, calls drawAndRead() and then asks
// drawnPixel(); one that needs only the counters can call drawFrame() directly and skip the
// reading back.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        // The temporary folder becomes the only search path, so the bare names used below find the
        // images just written. The old paths are saved first because FileUtils is shared by the
        // whole process.
        engine::FileUtils::getInstance().setSearchPaths({writable_.path()});
        writeTestImages(writable_.path());
        context_ = engine::SdlContext::createOffScreen(Size(kSide, kSide), kSide, kSide);
        ASSERT_NE(context_, nullptr);
        renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
        // The texture cache is also shared by the process, and each test writes the same file
        // names into its own folder, so textures left by an earlier test must not be found here.
        engine::TextureCache::getInstance().removeAll();
        root_ = engine::Scene::create();
        root_->setContentSize(Size(kSide, kSide));
    }
    // Takes things down from the users to what they use: first the nodes, then the cached
    // textures, then the renderer, and last the context it was built on.
    void TearDown() override {
        root_.reset();
        // Nodes made by create() may still be held by the pool after root_ lets go, so the pool is
        // emptied while the renderer and context still exist.
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAll();
        renderer_.reset();
        context_.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    // The tree every pixel check below reads.
    void buildScene() {
        root_->addChild(solidPanel(Size(50, 50), Color3B{0, 0, 255}, 128));
        root_->addChild(spriteAt("halves.png", 60, 10));
        // The scale of -1 flips the image about its anchor at x 80, so it extends leftwards and
        // covers x 60 to 80 again, directly above the unmirrored one.
        engine::Sprite* mirrored = spriteAt("halves.png", 80, 30);
        mirrored->setScaleX(-1.0f);
        root_->addChild(mirrored);

        engine::Sprite* hidden = spriteAt("white.svg", 5, 80);
        hidden->setVisible(false);
        root_->addChild(hidden);
        // The child is visible in itself; only its parent's flag can keep it off the frame.
        engine::Sprite* hiddenParent = spriteAt("white.svg", 40, 80);
        hiddenParent->setVisible(false);
        hiddenParent->addChild(spriteAt("white.svg", 0, 0));
        root_->addChild(hiddenParent);

        // The opacity sits on a plain node that draws nothing itself, so the green child can be
        // faded only by inheriting it: 255 × 128 / 255 gives green 128.
        Node* halfSeen = Node::create();
        halfSeen->setPosition(20, 80);
        halfSeen->setOpacity(128);
        engine::Sprite* green = spriteAt("white.svg", 0, 0);
        green->setColor(Color3B{0, 255, 0});
        halfSeen->addChild(green);
        root_->addChild(halfSeen);

        // The front image is added first and its twin lies on exactly the same square. By order of
        // adding, red would cover blue, so a blue pixel proves that the global z-order decided.
        engine::Sprite* front = spriteAt("white.svg", 85, 80);
        front->setColor(Color3B{0, 0, 255});
        front->setGlobalZOrder(1.0f);
        root_->addChild(front);
        engine::Sprite* behind = spriteAt("white.svg", 85, 80);
        behind->setColor(Color3B{255, 0, 0});
        root_->addChild(behind);

        engine::ui::ListView* list = engine::ui::ListView::create();
        list->setContentSize(Size(30, 20));
        list->setPosition(0, 55);
        // The item is larger than the 30×20 list in both directions, so without clipping it would
        // show past the right edge at x 30.
        list->pushBackCustomItem(solidPanel(Size(40, 40), Color3B{255, 255, 0}, 255));
        root_->addChild(list);

        label_ = engine::ui::Text::create("WW", "", 16);
        label_->setTextColor(engine::Color4B{255, 0, 0, 255});
        label_->setAnchorPoint(Vec2(0.0f, 0.0f));
        label_->setPosition(55, 55);
        root_->addChild(label_);
    }

    // Reads the frame kept by the last drawAndRead(), so a change to the tree shows here only
    // after another draw.
    Pixel drawnPixel(int x, int y) { return pixelAt(frame_.get(), x, y); }
    void drawAndRead() {
        renderer_->drawFrame(*root_);
        frame_ = context_->readFrame();
        ASSERT_NE(frame_, nullptr);
    }

    testsupport::WritableDirScope writable_;
    std::vector<std::string> savedSearchPaths_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::RefPtr<engine::Scene> root_;
    // Borrowed: the node belongs to the tree under root_, and the pointer is good only while it
    // stays there. Tests that skip buildScene() set it themselves or leave it null.
    engine::ui::Text* label_ = nullptr;
    engine::SurfacePtr frame_;
};

TEST_F(SdlRendererTest, DrawsImagesPanelsAndOpacityAtTheirPlaces) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(25, 25), {0, 0, 128}, 3, "half-transparent blue panel over black");
    expectNear(drawnPixel(63, 15), {255, 0, 0}, 0, "left half of the image");
    expectNear(drawnPixel(77, 15), {0, 255, 0}, 0, "right half of the image");
    expectNear(drawnPixel(25, 85), {0, 128, 0}, 3, "green image under a half-opaque parent");
    expectNear(drawnPixel(95, 95), {0, 0, 0}, 0, "nothing drawn");
}

TEST_F(SdlRendererTest, ANegativeScaleMirrorsTheImage) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(63, 35), {0, 255, 0}, 0, "mirrored: green on the left");
    expectNear(drawnPixel(77, 35), {255, 0, 0}, 0, "mirrored: red on the right");
}

TEST_F(SdlRendererTest, HiddenNodesAndTheChildrenOfHiddenNodesAreNotDrawn) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(10, 85), {0, 0, 0}, 0, "hidden image");
    expectNear(drawnPixel(45, 85), {0, 0, 0}, 0, "child of a hidden image");
}

// A turned image is drawn as one rotated copy: its halves land where the turn puts them, also
// for an image crossing the output's edge.
TEST_F(SdlRendererTest, ATurnedImageKeepsItsHalvesWhereTheTurnPutsThem) {
    // The turn is about the image's centre. At 90 degrees the 20×10 image around (30, 50) covers x
    // 25 to 35 and y 40 to 60, and its left, red half comes to lie in y 50 to 60.
    const auto turned = [this](float x, float y, float degrees) {
        engine::Sprite* sprite = engine::Sprite::create("halves.png");
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(x, y);
        sprite->setRotation(degrees);
        root_->addChild(sprite);
    };
    turned(30, 50, 90);
    // This one covers x 93 to 103, so its last 3 columns fall outside the 100 pixels of the
    // output.
    turned(98, 20, 90);
    drawAndRead();
    expectNear(drawnPixel(30, 55), {255, 0, 0}, 0, "a quarter turn clockwise: red on top");
    expectNear(drawnPixel(30, 45), {0, 255, 0}, 0, "a quarter turn clockwise: green below");
    expectNear(drawnPixel(24, 50), {0, 0, 0}, 0, "the turned image is 10 wide");
    expectNear(drawnPixel(98, 25), {255, 0, 0}, 0, "across the edge: red on top");
    expectNear(drawnPixel(98, 15), {0, 255, 0}, 0, "across the edge: green below");
}

TEST_F(SdlRendererTest, AHigherGlobalZOrderDrawsOverLaterSiblings) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(90, 85), {0, 0, 255}, 0, "global z-order 1 over z-order 0");
}

TEST_F(SdlRendererTest, AListClipsItsItemsToItsBounds) {
    buildScene();
    drawAndRead();
    // The list spans x 0 to 30 and y 55 to 75, so the three points are one inside, one 5 pixels to
    // the right and one 3 pixels above.
    expectNear(drawnPixel(15, 65), {255, 255, 0}, 0, "item inside the list");
    expectNear(drawnPixel(35, 65), {0, 0, 0}, 0, "item beyond the list's right edge");
    expectNear(drawnPixel(15, 78), {0, 0, 0}, 0, "item above the list's top edge");
}

TEST_F(SdlRendererTest, ALabelIsDrawnInItsColourInsideItsBox) {
    buildScene();
    drawAndRead();
    int redPixels = 0;
    int otherPixels = 0;
    const engine::Rect box = label_->getBoundingBox();
    ASSERT_GT(box.size.width, 0.0f);
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const Pixel pixel = drawnPixel(x, y);
            // Smoothed stroke edges are dark red, such as (100, 0, 0), and count as neither kind.
            // Only a clear red counts as a stroke, and only green or blue above 40 counts as a
            // wrong colour.
            if (pixel.r > 128 && pixel.g < 40 && pixel.b < 40) {
                ++redPixels;
            } else if (pixel.g > 40 || pixel.b > 40) {
                ++otherPixels;
            }
        }
    }
    EXPECT_GT(redPixels, 20);
    EXPECT_EQ(otherPixels, 0);
}

TEST_F(SdlRendererTest, AnUnchangedLabelIsRasterisedOnceAndAChangedOneAgain) {
    buildScene();
    renderer_->drawFrame(*root_);
    renderer_->drawFrame(*root_);
    // The count starts at 0 with this test's renderer, so 1 after two frames means the second
    // frame reused the first one's text.
    EXPECT_EQ(renderer_->getTextCache().getRasterisedCount(), 1u);
    label_->setString("日本");
    renderer_->drawFrame(*root_);
    renderer_->drawFrame(*root_);
    EXPECT_EQ(renderer_->getTextCache().getRasterisedCount(), 2u);
    EXPECT_EQ(renderer_->getTextCache().size(), 1u) << "the old text is dropped";
}

TEST_F(SdlRendererTest, LaterFramesDrawTheSamePixelsAsTheFirst) {
    buildScene();
    drawAndRead();
    // The first frame is moved out because the next drawAndRead() replaces frame_. Two more draws
    // follow, since a picture of the unchanged bottom layers is kept in the second frame and first
    // used in the third.
    const engine::SurfacePtr first = std::move(frame_);
    drawAndRead();
    drawAndRead();
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel before = pixelAt(first.get(), x, y);
            const Pixel after = drawnPixel(x, y);
            // The comparison adds 1 for a pixel that differs in one or more channels, so the sum
            // is a number of pixels, not of colour steps.
            differing += before.r != after.r || before.g != after.g || before.b != after.b;
        }
    }
    EXPECT_EQ(differing, 0) << "images kept at their drawn size look as the first frame drew them";
}

TEST_F(SdlRendererTest, AGradientPanelHasItsColoursAtTopAndBottomHoweverItIsTurned) {
    const Pixel red{255, 0, 0};
    const Pixel blue{0, 0, 255};
    struct Case {
        float rotation;
        Pixel top;
        Pixel bottom;
        Pixel left;
        Pixel right;
    };
    // Turned over, the panel's top is at the bottom; a quarter turn clockwise puts it right.
    const Pixel middle{128, 0, 128};
    for (const Case& turn :
         {Case{0.0f, red, blue, middle, middle}, Case{180.0f, blue, red, middle, middle},
          Case{90.0f, middle, middle, blue, red}}) {
        SCOPED_TRACE(turn.rotation);
        // The panel of the previous turn must go, or it would remain under the new one.
        root_->removeAllChildren();
        engine::ui::Layout* panel = gradientPanel(Size(kSide, kSide), {255, 0, 0}, {0, 0, 255});
        // Anchored at its centre in the middle of a square output, the panel still fills the frame
        // exactly after a half or quarter turn, so the edge pixels always belong to it.
        panel->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->setPosition(kSide / 2, kSide / 2);
        panel->setRotation(turn.rotation);
        root_->addChild(panel);
        // The second frame draws an unchanged tree, so a gradient kept from the first must look
        // the same. The tolerance of 6 is a little over two rows of the ramp, which changes by
        // about 2.5 a row.
        for (int frame = 0; frame < 2; ++frame) {
            drawAndRead();
            expectNear(drawnPixel(kSide / 2, kSide - 1), turn.top, 6, "top edge");
            expectNear(drawnPixel(kSide / 2, 0), turn.bottom, 6, "bottom edge");
            expectNear(drawnPixel(0, kSide / 2), turn.left, 6, "left edge");
            expectNear(drawnPixel(kSide - 1, kSide / 2), turn.right, 6, "right edge");
        }
    }
}

TEST_F(SdlRendererTest, ALabelTintedRedThenBlueShowsEachColourAndIsRasterisedOnce) {
    buildScene();
    const engine::Rect box = label_->getBoundingBox();
    // Counts the clear stroke pixels of the wanted colour and, on the way, checks the whole box
    // for the other one. The box is taken once, as the text and its size stay the same through the
    // colour changes.
    const auto countPixels = [&](bool red) {
        int matching = 0;
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX());
                 ++x) {
                const Pixel pixel = drawnPixel(x, y);
                const int wanted = red ? pixel.r : pixel.b;
                const int unwanted = red ? pixel.b : pixel.r;
                matching += wanted > 128 && unwanted < 40 && pixel.g < 40 ? 1 : 0;
                EXPECT_LT(unwanted, 40) << "no trace of the other colour at " << x << "," << y;
            }
        }
        return matching;
    };
    drawAndRead();
    EXPECT_GT(countPixels(true), 20);
    label_->setTextColor(engine::Color4B{0, 0, 255, 255});
    drawAndRead();
    EXPECT_GT(countPixels(false), 20);
    // Going back to red shows that the blue tint left nothing behind in the shared picture of the
    // text.
    label_->setTextColor(engine::Color4B{255, 0, 0, 255});
    drawAndRead();
    EXPECT_GT(countPixels(true), 20);
    EXPECT_EQ(renderer_->getTextCache().getRasterisedCount(), 1u) << "a colour is not a new text";
}

TEST_F(SdlRendererTest, AnSvgDrawnLargerIsDrawnAfreshAtItsDrawnSizeAndStaysSharp) {
    engine::Sprite* sprite = spriteAt("edge.svg", 0, 0);
    // The drawing is now 40×40 pixels, so row 20 runs through its middle, well away from the upper
    // and lower edges.
    sprite->setScale(4.0f);
    root_->addChild(sprite);
    drawAndRead();
    // 5.5 units at 4 pixels each end exactly after 22 pixels; an image drawn at 10 pixels and
    // scaled would show its half-covered pixel as four grey columns instead.
    for (int x = 0; x < 40; ++x) {
        const Pixel expected = x < 22 ? Pixel{255, 255, 255} : Pixel{0, 0, 0};
        SCOPED_TRACE(x);
        expectNear(drawnPixel(x, 20), expected, 2, "column of the stretched SVG");
    }
}

TEST_F(SdlRendererTest, AnImageWhoseSizeChangesEveryFrameIsNotMadeAtEachSize) {
    engine::Sprite* sprite = spriteAt("white.svg", 10, 10);
    root_->addChild(sprite);
    drawAndRead();
    EXPECT_EQ(renderer_->getTextureStore().getSizedCount(), 0u) << "drawn at its own size";
    // The scales run from 1.5 to 3.5, which makes the 10-pixel square 15, 20, 25, 30 and 35 pixels
    // wide, a new size in each frame. The point (12, 12) lies inside at all of them.
    for (int frame = 1; frame <= 5; ++frame) {
        sprite->setScale(1.0f + 0.5f * static_cast<float>(frame));
        drawAndRead();
        expectNear(drawnPixel(12, 12), {255, 255, 255}, 0, "the growing image is drawn");
    }
    EXPECT_EQ(renderer_->getTextureStore().getSizedCount(), 1u) << "only the first new size";
    // The scale is not touched before this draw, so 35 pixels is now asked for twice running and
    // earns its own copy. From x 10 the last white column is 44.
    drawAndRead();
    EXPECT_EQ(renderer_->getTextureStore().getSizedCount(), 2u) << "a size kept for two frames";
    expectNear(drawnPixel(10 + 34, 12), {255, 255, 255}, 0, "35 pixels wide, drawn whole");
    expectNear(drawnPixel(10 + 35, 12), {0, 0, 0}, 0, "and no wider");
}

TEST_F(SdlRendererTest, ImagesAndLabelsOnAScaledOutputLandOnTheirScaledPixels) {
    // The design is twice the output's size, so everything is drawn at half its design size.
    auto halfContext =
        engine::SdlContext::createOffScreen(Size(2 * kSide, 2 * kSide), kSide, kSide);
    ASSERT_NE(halfContext, nullptr);
    // The old renderer is destroyed before the new one is built, so the two never exist together;
    // a plain assignment would build the new one first.
    renderer_.reset();
    renderer_ = std::make_unique<engine::SdlRenderer>(*halfContext);
    // At half size the image covers x 20 to 30 and y 20 to 25 in output pixels, with its colours
    // meeting at x 25.
    root_->addChild(spriteAt("halves.png", 40, 40));
    engine::ui::Text* label = engine::ui::Text::create("WW", "", 32);
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    label->setPosition(20, 120);
    root_->addChild(label);
    const engine::Rect box = label->getBoundingBox();
    for (int drawn = 0; drawn < 2; ++drawn) {
        renderer_->drawFrame(*root_);
        const engine::SurfacePtr frame = halfContext->readFrame();
        ASSERT_NE(frame, nullptr);
        expectNear(pixelAt(frame.get(), 22, 22), {255, 0, 0}, 0, "the image's left half");
        expectNear(pixelAt(frame.get(), 27, 22), {0, 255, 0}, 0, "the image's right half");
        expectNear(pixelAt(frame.get(), 30, 22), {0, 0, 0}, 0, "beyond the image's 10 pixels");
        int inside = 0;
        int outside = 0;
        // Starting at row 40 leaves out the image, whose red would otherwise count as strokes. The
        // label starts at design y 120, which is row 60.
        for (int y = 40; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (pixelAt(frame.get(), x, y).r < 128) {
                    continue;
                }
                // The box is halved into output pixels and widened by one on each side, leaving
                // room for rounding and smoothed edges.
                const bool inBox = x >= box.getMinX() / 2 - 1 && x <= box.getMaxX() / 2 + 1 &&
                                   y >= box.getMinY() / 2 - 1 && y <= box.getMaxY() / 2 + 1;
                ++(inBox ? inside : outside);
            }
        }
        EXPECT_GT(inside, 20) << "the label's strokes";
        EXPECT_EQ(outside, 0) << "the label drawn within half its design box";
    }
    // halfContext ends with this function, before TearDown() runs, so the renderer built on it has
    // to go first.
    renderer_.reset();
}

TEST_F(SdlRendererTest, MissingImagesAreLoggedOnceAndTheRestIsDrawn) {
    // Capturing starts before the nodes are made, so a message is caught whether it comes from
    // creating a node or from drawing it.
    engine::LogCapture logs;
    root_->addChild(spriteAt("missing-sprite.png", 0, 0));
    engine::ui::Button* button = engine::ui::Button::create("missing-button.png");
    button->setContentSize(Size(20, 20));
    root_->addChild(button);
    root_->addChild(spriteAt("white.svg", 50, 50));
    drawAndRead();
    EXPECT_TRUE(logs.contains("missing-sprite.png"));
    EXPECT_TRUE(logs.contains("missing-button.png"));
    // Comparing the total number of lines, not the two names, means that the second frame may log
    // nothing at all.
    const std::size_t linesAfterFirstFrame = logs.lines().size();
    drawAndRead();
    EXPECT_EQ(logs.lines().size(), linesAfterFirstFrame);
    expectNear(drawnPixel(55, 55), {255, 255, 255}, 0, "the image that exists");
}

TEST_F(SdlRendererTest, ParticlesAreDrawnAsTintedSpritesWhereTheSystemPutsThem) {
    engine::ParticleSystem* particles = engine::ParticleSystem::createWithTotalParticles(5);
    particles->setTextureFile("white.svg");
    // With no speed, equal start and end sizes and colours, and a life far longer than the step, a
    // particle looks the same and stays put wherever in its life it is drawn.
    particles->setSpeed(0.0f);
    particles->setLife(10.0f);
    particles->setEmissionRate(100.0f);
    particles->setStartSize(10.0f);
    particles->setEndSize(10.0f);
    particles->setStartColor(engine::Color4F{1.0f, 0.0f, 0.0f, 1.0f});
    particles->setEndColor(engine::Color4F{1.0f, 0.0f, 0.0f, 1.0f});
    particles->setPosition(50, 50);
    root_->addChild(particles);
    // No director runs here, so the system is stepped by hand. At 100 a second, 0.1 seconds is
    // time for 10 particles, more than the 5 it may hold.
    particles->update(0.1f);
    ASSERT_GT(particles->getParticleCount(), 0u);
    const Vec2 first = particles->getParticles().front().position;

    drawAndRead();
    // Particle positions count from the system's own place, so its (50, 50) is added to reach the
    // pixel.
    expectNear(drawnPixel(static_cast<int>(50 + first.x), static_cast<int>(50 + first.y)),
               {255, 0, 0}, 0, "a particle");
    expectNear(drawnPixel(5, 5), {0, 0, 0}, 0, "far from the particles");
}

TEST_F(SdlRendererTest, WhatCannotBeSeenIsNotDrawnAndWhatIsPartlySeenIs) {
    // Covers x -5 to 5, so half of it is on the screen; the next one starts at 150 and lies wholly
    // outside.
    root_->addChild(spriteAt("white.svg", -5, 0));
    root_->addChild(spriteAt("white.svg", 150, 50));
    Node* transparent = Node::create();
    transparent->setOpacity(0);
    transparent->addChild(spriteAt("white.svg", 40, 40));
    root_->addChild(transparent);
    root_->addChild(solidPanel(Size(20, 20), Color3B{255, 255, 0}, 0));
    engine::ui::Text* clearText = engine::ui::Text::create("WW", "", 16);
    // The text has strokes and a place on the screen; only the alpha of 0 in its colour makes it
    // invisible.
    clearText->setTextColor(engine::Color4B{255, 0, 0, 0});
    root_->addChild(clearText);
    engine::ui::Layout* clipping = engine::ui::Layout::create();
    clipping->setContentSize(Size(20, 20));
    clipping->setPosition(50, 50);
    clipping->setClippingEnabled(true);
    // The clip spans x 50 to 70. This child covers 65 to 75 and is cut at 70, while the next
    // starts at 80 and lies wholly outside. The clipping panel has no fill set and adds no draw of
    // its own.
    clipping->addChild(spriteAt("white.svg", 15, 5));
    clipping->addChild(spriteAt("white.svg", 30, 0));
    root_->addChild(clipping);

    drawAndRead();
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 2u)
        << "only the image half off the screen and the one half out of its clip";
    expectNear(drawnPixel(2, 5), {255, 255, 255}, 0, "the part on the screen");
    expectNear(drawnPixel(67, 57), {255, 255, 255}, 0, "the part inside the clip");
    expectNear(drawnPixel(72, 57), {0, 0, 0}, 0, "clipped");
    expectNear(drawnPixel(45, 45), {0, 0, 0}, 0, "under a transparent parent");
}

TEST_F(SdlRendererTest, OpaqueImagesAtFullOpacityAreCopiedAndTheRestBlended) {
    // The blue ground makes wrong copying visible: without blending, the clear part of edge.svg
    // would not let this blue through.
    root_->addChild(solidPanel(Size(kSide, kSide), Color3B{0, 0, 255}, 255));
    root_->addChild(spriteAt("halves.png", 10, 10));
    engine::Sprite* faded = spriteAt("halves.png", 40, 10);
    faded->setOpacity(128);
    root_->addChild(faded);
    root_->addChild(spriteAt("edge.svg", 70, 10));

    drawAndRead();
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 4u);
    EXPECT_EQ(renderer_->getBlendedDrawCount(), 2u)
        << "the faded image and the one with a clear part";
    expectNear(drawnPixel(12, 15), {255, 0, 0}, 0, "opaque image copied");
    // Red keeps 255 × 128 / 255 = 128, and the ground gives the remaining 127 of its blue.
    expectNear(drawnPixel(42, 15), {128, 0, 127}, 3, "half-faded red over blue");
    expectNear(drawnPixel(72, 15), {255, 255, 255}, 0, "opaque part of the image");
    // The image reaches x 80 but its white ends at 75.5, so this point is inside the image and in
    // its clear part.
    expectNear(drawnPixel(78, 15), {0, 0, 255}, 0, "blue through the clear part");
}

TEST_F(SdlRendererTest, UnchangedBottomLayersAreComposedOnceUntilOneOfThemChanges) {
    root_->addChild(solidPanel(Size(kSide, kSide), Color3B{0, 0, 255}, 255));
    engine::Sprite* image = spriteAt("halves.png", 10, 10);
    root_->addChild(image);
    label_ = engine::ui::Text::create("W", "", 16);
    label_->setAnchorPoint(Vec2(0.0f, 0.0f));
    label_->setPosition(50, 50);
    root_->addChild(label_);

    drawAndRead();
    const engine::SurfacePtr first = std::move(frame_);
    // One draw each for the panel, the image and the label.
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 3u);
    drawAndRead();
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 3u) << "held still once: drawn and kept";
    drawAndRead();
    // The panel and the image have become one picture, while the label is still drawn by itself.
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 2u) << "the kept picture and the label";
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel before = pixelAt(first.get(), x, y);
            const Pixel after = drawnPixel(x, y);
            differing += before.r != after.r || before.g != after.g || before.b != after.b;
        }
    }
    EXPECT_EQ(differing, 0);

    // Moving the image makes the kept picture out of date. Reusing it would leave red at x 12, so
    // the old place is checked as well as the new one.
    image->setPosition(60, 10);
    drawAndRead();
    EXPECT_EQ(renderer_->getIssuedDrawCount(), 3u) << "a changed layer is drawn again";
    expectNear(drawnPixel(12, 15), {0, 0, 255}, 0, "where the image was");
    expectNear(drawnPixel(62, 15), {255, 0, 0}, 0, "where the image is");
}

TEST_F(SdlRendererTest, AScaledImageMovingAcrossPixelsKeepsOnePixelSize) {
    engine::Sprite* image = spriteAt("halves.png", 10, 10);
    // The image becomes 10.6 pixels wide. If its two edges were rounded separately, x 10 would
    // give 10 to 21, 11 pixels, and x 10.5 would give 11 to 21, only 10.
    image->setScale(0.53f);
    root_->addChild(image);
    for (int step = 0; step < 8; ++step) {
        // Steps of a quarter pixel would hold each such rounded width for two frames, long enough
        // for a second copy to be made, so a count of 1 shows that the width did not change with
        // the position.
        image->setPositionX(10.0f + 0.25f * static_cast<float>(step));
        renderer_->drawFrame(*root_);
    }
    EXPECT_EQ(renderer_->getTextureStore().getSizedCount(), 1u);
}

TEST_F(SdlRendererTest, AWindowDrawsTheSamePixelsAsTheOffScreenSurface) {
    buildScene();
    drawAndRead();
    auto window = engine::SdlContext::createWindow("test", Size(kSide, kSide), kSide, kSide);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=dummy opens a window without a display";
    // Draws the same tree through a second renderer while the first still exists. It is declared
    // after the window, so it is destroyed before it.
    engine::SdlRenderer windowRenderer(*window);
    windowRenderer.drawFrame(*root_);
    const engine::SurfacePtr windowFrame = window->readFrame();
    ASSERT_NE(windowFrame, nullptr);
    ASSERT_EQ(windowFrame->w, kSide);
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel first = drawnPixel(x, y);
            const Pixel second = pixelAt(windowFrame.get(), x, y);
            differing += first.r != second.r || first.g != second.g || first.b != second.b;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SdlRendererTest, ACaptureWritesTheNextFrameAsAReadableJpeg) {
    buildScene();
    // Left empty until the callback runs, so that not called yet and called with failure can be
    // told apart.
    std::optional<bool> succeeded;
    std::string writtenPath;
    engine::captureScreen(
        [&](bool ok, const std::string& fullPath) {
            succeeded = ok;
            writtenPath = fullPath;
        },
        "screenshot.jpg");
    renderer_->drawFrame(*root_);
    EXPECT_FALSE(succeeded.has_value()) << "the callback comes with the next frame";
    // Drawing only queues the callback; draining the queue runs it here, while the local variables
    // it refers to still exist.
    engine::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(succeeded.has_value());
    EXPECT_TRUE(*succeeded);
    EXPECT_EQ(writtenPath, writable_.path() + "screenshot.jpg");

    const engine::SurfacePtr written(IMG_Load(writtenPath.c_str()));
    ASSERT_NE(written, nullptr) << IMG_GetError();
    EXPECT_EQ(written->w, kSide);
    EXPECT_EQ(written->h, kSide);
    // JPEG changes colours slightly, so the tolerances are wider than for a frame read directly.
    // The small image with a sharp colour border gets more room than the flat panel.
    expectNear(pixelAt(written.get(), 25, 25), {0, 0, 128}, 12, "panel in the JPEG");
    expectNear(pixelAt(written.get(), 63, 15), {255, 0, 0}, 40, "image in the JPEG");
}

TEST_F(SdlRendererTest, ACaptureToAnUnwritablePathReportsFailure) {
    engine::LogCapture logs;
    std::optional<bool> succeeded;
    engine::captureScreen([&](bool ok, const std::string&) { succeeded = ok; },
                          "no-such-folder/screenshot.jpg");
    // The folder in the path does not exist, so the file cannot be written. The failure takes the
    // same way as a success, through the queue, and the frame itself is still drawn.
    renderer_->drawFrame(*root_);
    engine::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(succeeded.has_value());
    EXPECT_FALSE(*succeeded);
    EXPECT_TRUE(logs.contains("no-such-folder/screenshot.jpg"));
}

TEST_F(SdlRendererTest, TheDirectorDrawsTheRunningSceneAndDeliversCapturesOnTheNextFrame) {
    engine::Director& director = *engine::Director::getInstance();
    // The director is a single shared object, so it is reset before use and again at the end to
    // keep scenes and settings out of other tests.
    director.reset();
    director.setWinSize(Size(kSide, kSide));
    director.setRenderer(renderer_.get());
    buildScene();
    director.runWithScene(root_.get());
    bool delivered = false;
    engine::captureScreen([&](bool ok, const std::string&) { delivered = ok; }, "shot.jpg");

    // The first loop draws the frame and writes the file, but the callback waits for the second
    // loop, as it does for the game.
    director.mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(writable_.path() + "shot.jpg"));
    director.mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(delivered);
    // The five are the plain and mirrored images, the green one and the overlapping pair, which
    // counts twice although one covers the other. Hidden images and plain container nodes are not
    // counted.
    EXPECT_EQ(renderer_->getDrawnNodeCount(), 8u)
        << "the panel, five images, the list's item and the label";

    // TearDown() destroys the renderer, so the director must let go of its pointer first.
    director.setRenderer(nullptr);
    director.reset();
}

} // namespace
