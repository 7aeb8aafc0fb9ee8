// MasterServer: a master server for tests, a cpp-httplib server on 127.0.0.1 on a free port that
// serves the documents a test gives it. Switches make a path answer 404, cut its body short, or
// hold its answer until the test releases it; every request is recorded. A RefusedPort, bound
// but never listening, stands for a refused connection.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class MasterServer {
public:
    enum class Fault {
        kNone,
        kNotFound, // status 404 with a short text body
        kCutBody,  // status 200, a Content-Length larger than the bytes sent, then the line drops
    };

    // Listening when constructed (throws when the server cannot bind or does not start); stopped
    // (and every held answer let go) when destroyed.
    MasterServer();
    ~MasterServer();
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    // "http://127.0.0.1:PORT/"; document paths such as "json/master.json" go below it.
    std::string baseUrl() const;

    // Paths are given without the leading "/". A path with no document answers 404.
    void serve(const std::string& path, const std::string& body);
    void serveFile(const std::string& path, const std::string& fixtureFile);
    void setFault(const std::string& path, Fault fault);
    // A held path keeps its request waiting until release (or the server goes).
    void hold(const std::string& path);
    void release(const std::string& path);

    // The paths requested so far, in the order they arrived.
    std::vector<std::string> requestedPaths() const;
    int requestCount(const std::string& path) const;
    // Waits (without stepping any frame) until a request of the path has arrived; false when
    // none came within a few seconds.
    bool waitForRequest(const std::string& path) const;

private:
    void answer(const std::string& path, int& status, std::string& body, Fault& fault);
    bool waitUntilRunning() const;
    void stopAndJoin();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::string> documents_;
    std::map<std::string, Fault> faults_;
    std::set<std::string> held_;
    std::vector<std::string> requested_;
    bool stopping_ = false;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> listenReturned_ = false;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but never listens, held for the object's lifetime, so a
// connection to it is refused and no other process can take the port meanwhile.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    // "http://127.0.0.1:PORT/".
    std::string baseUrl() const;

private:
    int descriptor_ = -1;
    int port_ = 0;
};

} // namespace testsupport
