// Tests of the scene base's share flow: the camera press builds a fresh pop-up with its buttons,
// captures the screen (or not) and shows it; the network buttons put the joined share text into the
// host's text field; saving hands the screenshot to the host; closing hides the pop-up; a share
// that grants a fever reports back.
#include "Classes/Module/GameData.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/ButtonPlix.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::Node;
using scenetest::SceneFixture;
using Phase = ScenePlix::TouchPhase;

// Every test here starts with a scene already running and the three parts of the share text
// stored. A test presses the camera through pushCamera, which builds the pop-up, and then reads
// the outcome from the pop-up's layout and from the calls that host(), audio() and capture() have
// recorded.
class ScenePlixShareTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        runScene();
        // The first two parts carry their own trailing space, so putting the three together in
        // this order gives the evenly spaced text that the Twitter test expects.
        writeWords({{GameData::kWordShareText, "My planet grows! "},
                    {GameData::kWordStorePage, "https://example.com/app "},
                    {GameData::kWordShareTag, "#vorpel"}});
    }
    // Asks the scene for its pop-up on each call, so after a second camera press the node comes
    // from the newer layout. A camera press must come first, because the pop-up is used without a
    // null check.
    Node* popupNode(const std::string& name) const {
        return scene().getSharePopup()->getCsb()->getChildByName("//" + name);
    }
    // Full path of the capture: the writable directory followed by the same file name that the
    // capture is asked for. The picture and the photo album are both checked against it.
    std::string screenshot() const {
        return engine::FileUtils::getInstance().getWritablePath() + "screenshot.jpg";
    }
};

TEST_F(ScenePlixShareTest, CameraPressCapturesThenShowsThePopupWithTheNewScreenshot) {
    scene().pushCamera(nullptr, Phase::ENDED);
    SharePopup* popup = scene().getSharePopup();
    ASSERT_NE(popup, nullptr);
    Node* layout = popup->getCsb();
    EXPECT_EQ(layout->getParent(), &scene());
    EXPECT_EQ(layout->getLocalZOrder(), 100);
    EXPECT_FALSE(layout->isVisible()) << "hidden until the capture is written";
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"sound/se/common_camera.mp3"}));
    EXPECT_THAT(host().callNames(), testing::Contains("hideNADIconViewTop"));
    // The answer given below stands for the end of this capture, so there must be one waiting.
    ASSERT_TRUE(capture().isPending());
    EXPECT_EQ(capture().requestedFile(), "screenshot.jpg");

    // The test finishes the capture by hand. The pop-up was hidden up to here, so becoming visible
    // is a result of this answer.
    capture().answer(true);
    EXPECT_TRUE(layout->isVisible());
    auto* picture = dynamic_cast<engine::ui::ImageView*>(popupNode("capture_sample"));
    EXPECT_EQ(picture->getTextureFile(), screenshot());
    // The scale is 384 / 960 = 0.4, so a screenshot 960 wide is drawn 384 wide.
    EXPECT_FLOAT_EQ(picture->getScale(), 384.0f / 960.0f);
    EXPECT_TRUE(popup->getNeedCaptureFlg());
    EXPECT_FALSE(popupNode("share_baloon")->isVisible());
}

TEST_F(ScenePlixShareTest, AFailedCaptureShowsTheMessageAndNoPopup) {
    scene().pushCamera(nullptr, Phase::ENDED);
    capture().answer(false);
    // The pop-up object exists even after a failure, since the press builds it before the capture
    // is answered. It just stays hidden.
    EXPECT_FALSE(scene().getSharePopup()->getCsb()->isVisible());
    const auto messages = host().callsNamed("showMsg");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].args[0], "The screenshot could not be taken. Please try again.");
}

TEST_F(ScenePlixShareTest, CameraWithFlagsShowsAtOnceWithTheFeverBalloon) {
    // The third argument turns the capture off and the fourth marks the share as one that grants a
    // fever; the two flags read below follow them.
    scene().pushCamera(nullptr, Phase::ENDED, false, true);
    SharePopup* popup = scene().getSharePopup();
    EXPECT_FALSE(capture().isPending());
    EXPECT_TRUE(popup->getCsb()->isVisible());
    EXPECT_FALSE(popup->getNeedCaptureFlg());
    EXPECT_TRUE(popup->getShareFeverFlg());
    EXPECT_TRUE(popupNode("share_baloon")->isVisible());
    EXPECT_TRUE(popupNode("UFO")->isVisible());
}

TEST_F(ScenePlixShareTest, TheTutorialHidesTheFeverBalloon) {
    scene().setTutorialMode(true);
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    EXPECT_FALSE(popupNode("share_baloon")->isVisible());
    EXPECT_FALSE(popupNode("UFO")->isVisible());
}

TEST_F(ScenePlixShareTest, EachPressBuildsANewPopupAndRetargetsTheButtons) {
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    Node* firstLayout = scene().getSharePopup()->getCsb();
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    Node* secondLayout = scene().getSharePopup()->getCsb();

    EXPECT_NE(firstLayout, secondLayout);
    EXPECT_EQ(secondLayout->getParent(), &scene());
    // Pairs each button id of the scene with its node in the layout. After the second press each
    // id must lead into the second layout, or the buttons on view would not be the ones the scene
    // holds.
    const std::pair<int, const char*> buttons[] = {
        {ScenePlix::kBtnShareFacebook, "btn_facebook"},
        {ScenePlix::kBtnShareTwitter, "btn_twitter"},
        {ScenePlix::kBtnShareSave, "popup_btn_save"},
        {ScenePlix::kBtnShareClose, "popup_btn_close_0"},
    };
    for (const auto& [id, name] : buttons) {
        EXPECT_EQ(scene().getBtn(id)->getButton(),
                  secondLayout->getChildByName("//" + std::string(name)))
            << name;
    }
}

TEST_F(ScenePlixShareTest, TwitterOpensTheTextFieldWithTheJoinedText) {
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    // The camera press may play a sound of its own, so the record is emptied to leave the button's
    // sound alone in the comparison below.
    audio().clearCalls();
    tap(popupNode("btn_twitter"));

    const std::string text = "My planet grows! https://example.com/app #vorpel";
    EXPECT_EQ(scene().getShareType(), 2);
    // The last call is the one that counts, as the text field can be set more than once along the
    // way.
    EXPECT_EQ(host().callsNamed("setTextFieldString").back().args[0], text);
    EXPECT_EQ(host().callsNamed("setTextFieldVisible").back().args[0], "true");
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"sound/se/common_btn.mp3"}));

    // Closing takes the choice back: the share type returns from 2 to 0, the text is emptied and
    // the field is hidden.
    scene().closeSharePopup();
    EXPECT_EQ(scene().getShareType(), 0);
    EXPECT_EQ(host().callsNamed("setTextFieldString").back().args[0], "");
    EXPECT_EQ(host().callsNamed("setTextFieldVisible").back().args[0], "false");
}

TEST_F(ScenePlixShareTest, FacebookStartsWithAnEmptyText) {
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    // Calls the handler directly instead of tapping. Facebook gives share type 1 and, unlike
    // Twitter, leaves the stored share text out of the field.
    scene().pushShareFB(nullptr, Phase::ENDED);
    EXPECT_EQ(scene().getShareType(), 1);
    EXPECT_EQ(host().callsNamed("setTextFieldVisible").back().args[0], "true");
    EXPECT_EQ(host().callsNamed("setTextFieldString").back().args[0], "");
}

TEST_F(ScenePlixShareTest, OnlyAShareThatGrantsAFeverReportsItsResult) {
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    scene().pushShareTW(nullptr, Phase::ENDED);
    // Plays the host's report that a share has ended. This pop-up was opened without the fever
    // flag, so the result must not reach the scene.
    host().finishShare(1);
    EXPECT_TRUE(scene().shareResults.empty());

    scene().pushCamera(nullptr, Phase::ENDED, false, true);
    scene().pushShareFB(nullptr, Phase::ENDED);
    host().finishShare(1);
    // The repeated report checks that the first one used up the grant; otherwise the list would
    // hold two entries.
    host().finishShare(1);
    EXPECT_EQ(scene().shareResults, (std::vector<int>{1})) << "reported once";
}

TEST_F(ScenePlixShareTest, AFeverShareWithoutResultGrantsNothingToTheNextOrdinaryShare) {
    // Both rounds run on the same scene, with the ordinary share going to Facebook first and then
    // to Twitter. Each leaves a fever share unanswered before the ordinary one, and that old grant
    // must not be paid out when the ordinary share finishes.
    for (const bool twitter : {false, true}) {
        scene().pushCamera(nullptr, Phase::ENDED, false, true);
        scene().pushShareFB(nullptr, Phase::ENDED);
        scene().pushCamera(nullptr, Phase::ENDED, false, false);
        if (twitter) {
            scene().pushShareTW(nullptr, Phase::ENDED);
        } else {
            scene().pushShareFB(nullptr, Phase::ENDED);
        }
        host().finishShare(1);
        EXPECT_TRUE(scene().shareResults.empty()) << (twitter ? "Twitter" : "Facebook");
    }
}

TEST_F(ScenePlixShareTest, SaveButtonSendsTheScreenshotToThePhotoAlbum) {
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    tap(popupNode("popup_btn_save"));
    const auto saved = host().callsNamed("onSaveImageToPhotos");
    ASSERT_EQ(saved.size(), 1u);
    // This press skipped the capture, yet the button still hands over the path of the screenshot
    // file.
    EXPECT_EQ(saved[0].args[0], screenshot());
}

TEST_F(ScenePlixShareTest, CloseHidesAfterTheOutAnimationAndTellsTheTutorial) {
    int closes = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "tutorial_chara_share_popup_close", [&](engine::EventCustom*) { ++closes; });
    scene().setTutorialMode(true);
    scene().pushCamera(nullptr, Phase::ENDED, false, false);
    Node* layout = scene().getSharePopup()->getCsb();
    // The camera press calls the host as well, so those calls are dropped before the exact list
    // for closing is compared.
    host().clear();

    tap(popupNode("popup_btn_close_0"));
    EXPECT_TRUE(layout->isVisible()) << "the out animation plays first";
    EXPECT_EQ(host().callNames(),
              (std::vector<std::string>{"resumeNADIcon", "showNADIconViewTop"}));
    // The event is already out while the layout is still visible, so the tutorial does not wait
    // for the animation.
    EXPECT_EQ(closes, 1);
    // Half a second is enough for the out animation to end and the layout to be hidden.
    stepSeconds(0.5f);
    EXPECT_FALSE(layout->isVisible());
}

TEST_F(ScenePlixShareTest, OfferWallButtonOpensTheVideoOfferWall) {
    // Starting the scene may have called the host, and the comparison below allows one call alone.
    host().clear();
    scene().pushWallOpen(nullptr, Phase::ENDED);
    EXPECT_EQ(host().callNames(), (std::vector<std::string>{"onStartApppPlay"}));
}

} // namespace
