// Tests of the HTTP client against servers the tests start on 127.0.0.1: a document, an error
// status, a refused connection, a body cut short, local files; every response reaches its
// callback on the main thread, and only when the main-thread queue is drained.
#include "engine/network/HttpClient.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/MasterServer.h"
#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;

// A listening socket on 127.0.0.1 with a free port; closed with the object.
class LoopbackSocket {
public:
    LoopbackSocket() {
        descriptor_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves the port at 0, which asks the system to pick a free one.
        // getsockname then reads the chosen port back, so it has to come after bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // From here on the system accepts connections into the backlog, so a client can connect
        // before any thread calls accept.
        listen(descriptor_, 1);
        socklen_t length = sizeof address;
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { close(); }
    // A copy would hold the same descriptor and close it a second time.
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int descriptor() const { return descriptor_; }
    int port() const { return port_; }
    // May be called more than once: the descriptor is set to -1 after closing, so the destructor
    // does nothing after an explicit close.
    void close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }

private:
    int descriptor_ = -1;
    int port_ = 0;
};

// Answers one request with a Content-Length larger than the body it sends, then hangs up.
class ShortBodyServer {
public:
    ShortBodyServer()
        : thread_([this] {
              // Blocks until a client connects, so the thread ends only after a request has been
              // made.
              const int connection = accept(socket_.descriptor(), nullptr, nullptr);
              std::string request;
              char buffer[1024];
              // The request may arrive in several pieces, so reading goes on until the blank line
              // that ends the headers. A result of 0 or less means that the peer closed or the
              // read failed, and ends the loop.
              while (request.find("\r\n\r\n") == std::string::npos) {
                  const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
                  if (received <= 0) {
                      break;
                  }
                  request.append(buffer, static_cast<size_t>(received));
              }
              // Announces 100 bytes but carries only the 5 of "short", so closing the connection
              // leaves the body incomplete.
              const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort";
              // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
              // SIGPIPE could end the whole test process.
              send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
              ::close(connection);
          }) {}
    // Waits for the one connection to be served, so a test that creates this server must send it a
    // request.
    ~ShortBodyServer() { thread_.join(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(socket_.port()) + "/"; }

private:
    // Must stay declared before thread_: members are initialised in this order, and the thread
    // uses the socket as soon as it starts.
    LoopbackSocket socket_;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so tasks left by another test would upset the
        // pending count that fetch relies on.
        MainThreadQueue::getInstance().clear();
        server_.serve("json/master.json", R"({"version":3})");
    }
    void TearDown() override { MainThreadQueue::getInstance().clear(); }

    std::string serverUrl(const std::string& path) const { return server_.baseUrl() + path; }

    // Sends one GET and returns its response once the main thread has drained the queue.
    HttpResponse fetch(const std::string& url, std::size_t maxBodyBytes = 0) {
        // Stays empty until the callback runs, which tells "not delivered yet" apart from a
        // response with default values.
        std::optional<HttpResponse> received;
        std::thread::id deliveredOn;
        // The callback captures locals by reference, which works because the queue is drained
        // before fetch returns.
        HttpRequest request{url, "tag-1", [&](const HttpResponse& response) {
                                received = response;
                                deliveredOn = std::this_thread::get_id();
                            }};
        request.maxBodyBytes = maxBodyBytes;
        client_.send(std::move(request));
        waitUntilPosted();
        EXPECT_FALSE(received.has_value()) << "delivered before the queue was drained";
        MainThreadQueue::getInstance().drain();
        EXPECT_TRUE(received.has_value());
        EXPECT_EQ(deliveredOn, std::this_thread::get_id());
        return received.value_or(HttpResponse{});
    }

    // Waits for the worker's hand-over, not for a span of time; the timeout only stops a hang.
    static void waitUntilPosted() {
        MainThreadQueue::getInstance().waitForTask(std::chrono::seconds(20));
        // Exactly one task means that the drain in fetch delivers this response and nothing else.
        // A failed ASSERT leaves only this function, and fetch carries on with its own checks.
        ASSERT_EQ(MainThreadQueue::getInstance().pendingCount(), 1u);
    }

    // Declared before client_, so the client is destroyed first, while the server still exists.
    testsupport::MasterServer server_;
    HttpClient client_{2};
};

TEST_F(HttpClientTest, DeliversABodyWithStatus200OnTheMainThread) {
    const HttpResponse response = fetch(serverUrl("json/master.json"));
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, R"({"version":3})");
    EXPECT_EQ(response.tag, "tag-1");
    EXPECT_EQ(response.error, "");
}

// An error status counts as a failure, yet the body is kept, so a caller can still read what the
// server said.
TEST_F(HttpClientTest, ReportsAnErrorStatusAsAFailureWithItsBody) {
    const HttpResponse response = fetch(serverUrl("missing"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.body, "no such document");
    EXPECT_EQ(response.error, "HTTP status 404");
}

TEST_F(HttpClientTest, ReportsARefusedConnection) {
    const testsupport::RefusedPort refused;
    const HttpResponse response = fetch(refused.baseUrl() + "json/master.json");
    EXPECT_FALSE(response.succeeded);
    // No HTTP answer arrived, so the status stays 0 and only the error text describes the failure.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_NE(response.error, "");
}

TEST_F(HttpClientTest, ReportsABodyCutShortAsAFailure) {
    ShortBodyServer shortBody;
    const HttpResponse response = fetch(shortBody.url());
    EXPECT_FALSE(response.succeeded);
    // The status line arrived before the body broke off, so a status of 200 alone does not prove
    // success; callers have to look at succeeded.
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_NE(response.error, "");
}

// Records the thread its last copy is destroyed on, as a scene's counted reference would care.
class DestructionWitness {
public:
    explicit DestructionWitness(std::thread::id& destroyedOn) : destroyedOn_(destroyedOn) {}
    // Runs on whichever thread drops the last shared reference, and that thread is what the test
    // checks.
    ~DestructionWitness() { destroyedOn_ = std::this_thread::get_id(); }
    DestructionWitness(const DestructionWitness&) = delete;
    DestructionWitness& operator=(const DestructionWitness&) = delete;

private:
    std::thread::id& destroyedOn_;
};

TEST_F(HttpClientTest, StoppingDuringATransferDestroysItsCallbackOnTheMainThreadUncalled) {
    testsupport::MasterServer held;
    held.serve("slow", "late");
    // Keeps the answer back, so the transfer is still under way when the client is destroyed at
    // the end of the inner block.
    held.hold("slow");
    std::thread::id destroyedOn;
    bool called = false;
    {
        HttpClient stopping(1);
        auto witness = std::make_shared<DestructionWitness>(destroyedOn);
        stopping.send(
            HttpRequest{held.baseUrl() + "slow", "", [witness, &called](const HttpResponse&) {
                            called = true;
                        }});
        // Drops the test's own reference, leaving the callback's copies as the only ones that
        // decide where the witness is destroyed.
        witness.reset();
        // Without this wait the client could be destroyed before the request reached the server,
        // and no transfer would be interrupted.
        ASSERT_TRUE(held.waitForRequest("slow"));
    }
    held.release("slow");
    // A default id belongs to no thread, so the callback is still alive after its client has gone.
    // The drain below then destroys it on this thread without calling it.
    EXPECT_EQ(destroyedOn, std::thread::id());
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ReadsLocalFilesAndReportsMissingOnes) {
    testsupport::WritableDirScope writable;
    ASSERT_TRUE(
        engine::FileUtils::getInstance().writeStringToFile("{}", writable.path() + "w.json"));

    const HttpResponse found = fetch("file://" + writable.path() + "w.json");
    EXPECT_TRUE(found.succeeded);
    // A local file has no HTTP status, so 0 appears here together with success.
    EXPECT_EQ(found.statusCode, 0);
    EXPECT_EQ(found.body, "{}");

    const HttpResponse missing = fetch("file://" + writable.path() + "absent.json");
    EXPECT_FALSE(missing.succeeded);
    EXPECT_NE(missing.error, "");
}

// Sends a body of `size` bytes in chunks without announcing its length, so the client only
// learns the size as the bytes arrive.
class ChunkedServer {
public:
    explicit ChunkedServer(std::size_t size) {
        server_.Get("/chunked", [size](const httplib::Request&, httplib::Response& reply) {
            reply.set_chunked_content_provider(
                "application/json", [size](std::size_t offset, httplib::DataSink& sink) {
                    // Sends at most 4 bytes at a time: a size of 17 goes out as 4, 4, 4, 4 and 1,
                    // and done() is called with the last piece.
                    const std::string chunk(std::min<std::size_t>(4, size - offset), 'x');
                    sink.write(chunk.data(), chunk.size());
                    if (offset + chunk.size() >= size) {
                        sink.done();
                    }
                    return true;
                });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens once bound, so a request made before the loop runs just waits.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ChunkedServer() {
        // stop() makes the listening loop return; joining first would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/chunked"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpClientTest, RefusesABodyLargerThanTheRequestsLimitAndKeepsNoneOfIt) {
    // Bodies of 16 and 17 bytes test both sides of the limit: a body of exactly the limit is
    // accepted, and one more byte is refused.
    constexpr std::size_t kLimit = 16;
    testsupport::WritableDirScope writable;
    server_.serve("at-limit", std::string(kLimit, 'a'));
    server_.serve("over-limit", std::string(kLimit + 1, 'a'));
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(std::string(kLimit + 1, 'f'),
                                                                   writable.path() + "big.json"));
    const ChunkedServer chunked(kLimit + 1);
    const struct {
        const char* label;
        std::string url;
        bool accepted;
    } cases[] = {
        {"announced, at the limit", serverUrl("at-limit"), true},
        {"announced, one byte over", serverUrl("over-limit"), false},
        {"chunked, one byte over", chunked.url(), false},
        {"local file, one byte over", "file://" + writable.path() + "big.json", false},
    };
    for (const auto& limited : cases) {
        SCOPED_TRACE(limited.label);
        const HttpResponse response = fetch(limited.url, kLimit);
        EXPECT_EQ(response.succeeded, limited.accepted);
        // tooLarge sets this refusal apart from other failures, and the body must be empty rather
        // than cut to the limit.
        EXPECT_EQ(response.tooLarge, !limited.accepted);
        if (limited.accepted) {
            EXPECT_EQ(response.body.size(), kLimit);
        } else {
            EXPECT_EQ(response.error, "the answer is larger than the limit of 16 bytes");
            EXPECT_TRUE(response.body.empty());
        }
    }
}

TEST_F(HttpClientTest, RefusesOtherSchemes) {
    // Dropping the 4 letters of "http" leaves "://" and the rest, so only the scheme changes. The
    // refusal still comes through the queue, as fetch waits for a posted task.
    const HttpResponse response = fetch("ftp" + server_.baseUrl().substr(4) + "x");
    EXPECT_FALSE(response.succeeded);
    EXPECT_NE(response.error, "");
}

} // namespace
