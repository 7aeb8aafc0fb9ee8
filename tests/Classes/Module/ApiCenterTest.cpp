// Tests of ApiCenter: the base URL it hands the boot, and the request it sends: the response
// comes back on the main thread with the target still alive, a document over the size limit is
// refused, and an unsupported request type fails without reaching the network.
#include "Classes/Module/ApiCenter.h"

#include "BuildSettings.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "tests/support/MasterServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace {

// Each test gets its own fixture object, yet the base URL and the main-thread queue are shared by
// the whole process, so the constructor and destructor keep one test's settings and leftovers out
// of the next. A test calls getData() and then deliver(), and the callback runs only inside
// deliver().
class ApiCenterTest : public ::testing::Test {
protected:
    ApiCenterTest() : previousBaseUrl_(ApiCenter::getBaseUrl()) {
        // Tasks left by an earlier test would otherwise run in this test's deliver().
        engine::MainThreadQueue::getInstance().clear();
    }
    // Runs even when an ASSERT ended the body early, so the changed URL does not outlive the test.
    // The pool is emptied here and not in deliver(), where dropping references could shift the
    // counts a test compares.
    ~ApiCenterTest() override {
        ApiCenter::setBaseUrl(previousBaseUrl_);
        engine::AutoreleasePool::getInstance().clear();
    }

    // Drains the main-thread queue until the request has been handled or dropped, waiting for
    // the worker's result rather than spinning; a request still out at the deadline fails the test.
    static void deliver() {
        // The steady clock does not jump when the system time is set, so the limit stays 20 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
        // The number in flight ends the loop, not an empty queue, which may only mean that the
        // worker is not done yet. With nothing in flight the queue is not drained at all.
        while (ApiCenter::getInstance()->getRequestsInFlight() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            // The wait is capped at 100 ms so that the deadline is looked at again even if no task
            // arrives.
            queue.waitForTask(std::chrono::milliseconds(100));
            // Tasks run on the calling thread, which makes the test's own thread the main thread.
            queue.drain();
        }
        if (ApiCenter::getInstance()->getRequestsInFlight() > 0) {
            ADD_FAILURE() << ApiCenter::getInstance()->getRequestsInFlight()
                          << " request(s) still in flight after 20 s";
        }
    }

private:
    std::string previousBaseUrl_;
};

TEST_F(ApiCenterTest, TheBaseUrlStartsAsTheBuildSettingAndAlwaysEndsWithASlash) {
    const std::string setting = build_settings::kMasterBaseUrl;
    // Only the beginning is compared, so this holds whether or not the setting itself ends with a
    // slash.
    EXPECT_EQ(ApiCenter::getBaseUrl().substr(0, setting.size()), setting);
    EXPECT_EQ(ApiCenter::getBaseUrl().back(), '/');

    ApiCenter::setBaseUrl("http://127.0.0.1:8080/master");
    EXPECT_EQ(ApiCenter::getBaseUrl(), "http://127.0.0.1:8080/master/");
    ApiCenter::setBaseUrl("file:///srv/master/");
    EXPECT_EQ(ApiCenter::getBaseUrl(), "file:///srv/master/");
}

TEST_F(ApiCenterTest, ABaseUrlWithoutASchemeIsRefused) {
    ApiCenter::setBaseUrl("http://127.0.0.1:8080/");
    // No text at all, an address with no scheme, and a separator with nothing before it. After
    // each, the last accepted URL must still be in force.
    for (const char* refused : {"", "127.0.0.1/master/", "://nowhere/"}) {
        ApiCenter::setBaseUrl(refused);
        EXPECT_EQ(ApiCenter::getBaseUrl(), "http://127.0.0.1:8080/") << refused;
    }
}

TEST_F(ApiCenterTest, TheResponseReachesTheCallbackOnTheMainThreadWithTheTargetKept) {
    testsupport::MasterServer server;
    server.serve("json/master.json", "{\"gameMaster\":{}}");
    engine::RefPtr<engine::Node> target = engine::Node::create();
    // Counted after the RefPtr took its hold, so the one extra reference seen below belongs to the
    // request.
    const unsigned referencesBefore = target->getReferenceCount();
    std::optional<engine::HttpResponse> received;
    std::thread::id deliveredOn;

    ApiCenter::getInstance()->getData(
        server.baseUrl() + "json/master.json", ApiCenter::kRequestTypeGet, target.get(),
        [&](engine::HttpClient* client, const engine::HttpResponse& response) {
            EXPECT_EQ(client, &engine::HttpClient::getInstance());
            received = response;
            deliveredOn = std::this_thread::get_id();
        });
    // Nothing has drained the queue yet, so the request must still hold its target and count as in
    // flight, even if the worker has already finished.
    EXPECT_EQ(target->getReferenceCount(), referencesBefore + 1);
    EXPECT_EQ(ApiCenter::getInstance()->getRequestsInFlight(), 1);
    deliver();

    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->succeeded);
    EXPECT_EQ(received->body, "{\"gameMaster\":{}}");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(target->getReferenceCount(), referencesBefore);
    EXPECT_EQ(ApiCenter::getInstance()->getRequestsInFlight(), 0);
}

TEST_F(ApiCenterTest, ADocumentLargerThanTheBuildSettingIsRefusedWhileItDownloads) {
    const std::size_t limit = build_settings::kMasterDocumentMaxBytes;
    testsupport::MasterServer server;
    server.serve("json/at-limit.json", std::string(limit, ' '));
    server.serve("json/over-limit.json", std::string(limit + 1, ' '));
    std::map<std::string, engine::HttpResponse> received;
    // Both requests are out before anything is delivered. The answers are stored by path, so their
    // order of arrival does not matter. One byte separates them: a body of exactly the limit
    // passes, limit + 1 fails.
    for (const char* path : {"json/at-limit.json", "json/over-limit.json"}) {
        ApiCenter::getInstance()->getData(
            server.baseUrl() + path, ApiCenter::kRequestTypeGet, nullptr,
            [&received, path](engine::HttpClient*, const engine::HttpResponse& response) {
                received[path] = response;
            });
    }
    deliver();

    EXPECT_TRUE(received["json/at-limit.json"].succeeded);
    EXPECT_EQ(received["json/at-limit.json"].body.size(), limit);
    EXPECT_FALSE(received["json/over-limit.json"].succeeded);
    EXPECT_EQ(received["json/over-limit.json"].error,
              "the answer is larger than the limit of " + std::to_string(limit) + " bytes");
}

TEST_F(ApiCenterTest, AnUnsupportedRequestTypeFailsWithoutBeingSent) {
    testsupport::MasterServer server;
    std::optional<engine::HttpResponse> received;
    ApiCenter::getInstance()->getData(
        server.baseUrl() + "json/master.json", 1, nullptr,
        [&](engine::HttpClient*, const engine::HttpResponse& response) { received = response; });
    // The failure must not be reported from within getData(). It also has to count as in flight,
    // or deliver() would return without draining and the callback would never run.
    EXPECT_FALSE(received.has_value());
    deliver();

    ASSERT_TRUE(received.has_value());
    EXPECT_FALSE(received->succeeded);
    EXPECT_EQ(server.requestCount("json/master.json"), 0);
}

} // namespace
