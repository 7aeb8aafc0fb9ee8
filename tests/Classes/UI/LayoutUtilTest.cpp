// Tests of LayoutUtil's layout helpers: placeholder items loaded from a real layout file are
// appended hidden, and a file that does not load appends nothing and says so.
#include "Classes/UI/LayoutUtil.h"

#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class LayoutUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        files.setSearchPaths({writable_.path()});
        files.createDirectories(writable_.path() + "csb");
        files.writeStringToFile(R"({"root": {"type": "Node", "size": [100, 40]}})",
                                writable_.path() + "csb/dummy_item.csb");
    }
    void TearDown() override {
        list_ = nullptr;
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    testsupport::WritableDirScope writable_;
    engine::RefPtr<engine::ui::ListView> list_ = engine::ui::ListView::create();
};

TEST_F(LayoutUtilTest, DummyItemsAreAppendedHiddenWithTheLayoutsSize) {
    LayoutUtil::setDummyItem(list_.get(), "csb/dummy_item.csb", 3);
    ASSERT_EQ(list_->getItems().size(), 3u);
    for (const auto& item : list_->getItems()) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getContentSize().width, 100);
        EXPECT_EQ(item->getContentSize().height, 40);
    }
}

TEST_F(LayoutUtilTest, AFileThatDoesNotLoadAppendsNothing) {
    engine::LogCapture log;
    LayoutUtil::setDummyItem(list_.get(), "csb/missing.csb", 2);
    EXPECT_TRUE(list_->getItems().empty());
    EXPECT_TRUE(log.hasLine("LayoutUtil::setDummyItem: csb/missing.csb did not load"));
}

TEST_F(LayoutUtilTest, AnEmptyNodeListIsEmpty) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    EXPECT_TRUE(LayoutUtil::isEmpty({}));
    EXPECT_FALSE(LayoutUtil::isEmpty({node.get()}));
}

} // namespace
