// MasterServer: one catch-all GET handler answers from the tables the test fills; the handler
// runs on the server's own threads, so every table is read and written under one mutex.
#include "tests/support/MasterServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

// One limit serves starting, stopping, held answers and waitForRequest, so none of these waits is
// endless.
constexpr auto kWaitLimit = std::chrono::seconds(20);

// Throws for a file that cannot be opened, so a wrong fixture path shows up at once instead of as
// an empty document. Binary mode keeps the bytes unchanged.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("MasterServer: cannot read fixture " + path);
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace

MasterServer::MasterServer() : server_(std::make_unique<httplib::Server>()) {
    // The group captures what follows the leading slash, so a request for "/json/master.json"
    // looks up "json/master.json", the form the tables use as keys.
    server_->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& reply) {
        int status = 404;
        std::string body;
        Fault fault = Fault::kNone;
        answer(request.matches[1].str(), status, body, fault);
        reply.status = status;
        if (fault != Fault::kCutBody) {
            reply.set_content(body, "application/json");
            return;
        }
        // An 8-byte body sends 4 bytes but announces 9. The extra 1 keeps the announced length
        // above the sent one even for an empty body, which announces 1 and sends 0. The half is
        // captured by value because the provider runs after this handler has returned.
        const std::string sent = body.substr(0, body.size() / 2);
        reply.set_content_provider(
            body.size() + 1, "application/json",
            [sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write(sent.data(), sent.size());
                }
                // Returning false makes httplib give up on the reply, so the client sees the
                // connection end before the announced length.
                return false;
            });
    });
    // Binding happens here and not on the thread, so port_ is known before the constructor returns
    // and baseUrl() needs no lock.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("MasterServer: cannot bind to 127.0.0.1");
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Set however listening ended, so both waiting loops can also notice a listen call that
        // failed at once.
        listenReturned_ = true;
    });
    if (!waitUntilRunning()) {
        // A constructor that throws gets no destructor call, and destroying a thread that is still
        // joinable terminates the program, so the thread is joined first.
        stopAndJoin();
        throw std::runtime_error("MasterServer: the server on 127.0.0.1 did not start listening");
    }
}

MasterServer::~MasterServer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a held answer cannot miss it between testing its condition
        // and going to sleep. Without the wake-up that follows, stopping could wait for that
        // answer until its time limit.
        stopping_ = true;
    }
    changed_.notify_all();
    stopAndJoin();
}

bool MasterServer::waitUntilRunning() const {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!server_->is_running() && !listenReturned_) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    // Asked again because the loop also ends when listening has already returned, which counts as
    // a failed start.
    return server_->is_running();
}

// stop() only reaches a loop that has started; one stopped before that would listen for ever, so
// stop() is repeated until the loop is seen to return. A loop that never returns is a hang the
// test cannot recover from: it ends the run loudly instead of waiting.
void MasterServer::stopAndJoin() {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!listenReturned_) {
        server_->stop();
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "MasterServer: the listen loop did not stop\n");
            std::abort();
        }
        std::this_thread::yield();
    }
    thread_.join();
}

std::string MasterServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void MasterServer::serve(const std::string& path, const std::string& body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    documents_[path] = body;
}

void MasterServer::serveFile(const std::string& path, const std::string& fixtureFile) {
    // The file is read before serve takes the lock, so a read that throws leaves the tables as
    // they were.
    serve(path, readFile(fixtureFile));
}

void MasterServer::setFault(const std::string& path, Fault fault) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = fault;
}

void MasterServer::hold(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(path);
}

void MasterServer::release(const std::string& path) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_.erase(path);
    }
    // All waiters are woken because held answers for different paths and waitForRequest share one
    // condition variable; each then tests its own condition again.
    changed_.notify_all();
}

std::vector<std::string> MasterServer::requestedPaths() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

int MasterServer::requestCount(const std::string& path) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    for (const std::string& requested : requested_) {
        count += requested == path ? 1 : 0;
    }
    return count;
}

// Looks through the whole record, so a request that came before the call returns true at once. It
// cannot tell a second request of a path from the first; requestCount can.
bool MasterServer::waitForRequest(const std::string& path) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] {
        for (const std::string& requested : requested_) {
            if (requested == path) {
                return true;
            }
        }
        return false;
    });
}

void MasterServer::answer(const std::string& path, int& status, std::string& body, Fault& fault) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Recorded before the hold, so a test can wait for the request to arrive and then act while
    // its answer is still held back.
    requested_.push_back(path);
    changed_.notify_all();
    // Waiting gives up the mutex, which lets release, serve and setFault in. The tables are read
    // only afterwards, so a document or fault set during the hold shapes this answer. After the
    // time limit the answer goes out even if the path is still held.
    changed_.wait_for(lock, kWaitLimit, [&] { return stopping_ || held_.count(path) == 0; });
    const auto document = documents_.find(path);
    const auto configured = faults_.find(path);
    fault = configured == faults_.end() ? Fault::kNone : configured->second;
    if (document == documents_.end() || fault == Fault::kNotFound) {
        status = 404;
        body = "no such document";
        // The 404 text is sent whole, even when the path is set to kCutBody but has no document.
        fault = Fault::kNone;
        return;
    }
    status = 200;
    body = document->second;
}

RefusedPort::RefusedPort() : descriptor_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (descriptor_ < 0) {
        throw std::runtime_error(std::string("RefusedPort: socket failed: ") + strerror(errno));
    }
    // The port is left at zero, which asks the system for a free one; getsockname then reads back
    // the port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The reason is saved before close, which may change errno. The descriptor is closed by
        // hand because the destructor does not run when the constructor throws.
        const std::string reason = strerror(errno);
        close(descriptor_);
        throw std::runtime_error("RefusedPort: cannot bind to 127.0.0.1: " + reason);
    }
    port_ = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort() {
    close(descriptor_);
}

std::string RefusedPort::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

} // namespace testsupport
