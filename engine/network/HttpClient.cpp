// HttpClient on the desktop: the worker pool and one libcurl transfer per request. Workers share
// nothing but the queue; each transfer has its own easy handle, and results reach the game only
// through the MainThreadQueue.
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Requests enter through send, wait in one queue, and are taken by worker threads that each block
// in a libcurl transfer until it ends. The response and its callback are then posted together to
// the main thread's queue. One mutex guards both the queue and the stop flag, and running
// transfers poll that flag so that destruction need not wait for them to finish. A failure is not
// thrown: it comes back as text in the response.
struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

void initialiseCurlOnce() {
    // The static runs the global set-up once, even if several clients are built at the same time;
    // its result is kept, so a failure is logged again for each later client.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        log("HttpClient: curl_global_init failed: %s", curl_easy_strerror(initialised));
    }
}

// Where a transfer's bytes go: the response body, up to the request's limit.
struct BodySink {
    std::string* body;
    // Zero means no limit.
    std::size_t limit;
    bool overLimit = false;
};

// Returning fewer bytes than offered makes libcurl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* sinkPointer) {
    auto* const sink = static_cast<BodySink*>(sinkPointer);
    const size_t bytes = size * count;
    // The check comes before the append, so the body never exceeds the limit: with a limit of 10
    // and 8 bytes held, a chunk of 2 fits, while a chunk of 4 is refused whole.
    if (sink->limit > 0 && sink->body->size() + bytes > sink->limit) {
        sink->overLimit = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Returning non-zero makes libcurl abort the transfer, which lets the client stop promptly.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // The pointer must be to a std::function<bool()>, exactly the type perform registers; the
    // address of a bare lambda would be misread here.
    return (*static_cast<const std::function<bool()>*>(stopping))() ? 1 : 0;
}

bool isFileUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "file:", 5) == 0;
}

} // namespace

// Owns the threads and the queue. mutex_ guards queue_ and stopping_; workers_ needs no lock, as
// only the constructor and destructor touch it.
class HttpClient::Transfers {
public:
    explicit Transfers(std::size_t workerCount);
    ~Transfers();

    void send(HttpRequest request);

private:
    void runWorker();
    HttpResponse perform(const HttpRequest& request) const;
    bool isStopping() const;

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<HttpRequest> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(std::size_t workerCount)
    : transfers_(std::make_unique<Transfers>(workerCount)) {
}

// Defined here because destroying the unique_ptr needs the complete Transfers type, which the
// header only declares.
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    transfers_->send(std::move(request));
}

HttpClient::Transfers::Transfers(std::size_t workerCount) {
    initialiseCurlOnce();
    // Made first, so the queue outlives this client when both are destroyed at exit.
    MainThreadQueue::getInstance();
    for (std::size_t index = 0; index < workerCount; ++index) {
        workers_.emplace_back([this] { runWorker(); });
    }
}

HttpClient::Transfers::~Transfers() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker that has just tested its wait condition cannot fall
        // asleep and miss the notification.
        stopping_ = true;
        queue_.clear();
    }
    wakeUp_.notify_all();
    for (std::thread& worker : workers_) {
        // A joinable thread must be joined before its std::thread is destroyed, or the program
        // terminates. A worker in mid-transfer returns once libcurl next calls abortWhenStopping.
        worker.join();
    }
}

void HttpClient::Transfers::send(HttpRequest request) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(request));
    }
    wakeUp_.notify_one();
}

void HttpClient::Transfers::runWorker() {
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition covers spurious wake-ups and requests queued while no worker was
            // waiting.
            wakeUp_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the mutex released: other workers can take requests meanwhile, and isStopping,
        // called during the transfer, locks the same mutex and would deadlock.
        HttpResponse response = perform(request);
        if (!request.callback) {
            continue;
        }
        // A callback may hold counted references that only the main thread may release, so even
        // one that is not to be called goes there to be destroyed.
        if (isStopping()) {
            MainThreadQueue::getInstance().post([dropped = std::move(request.callback)] {});
            continue;
        }
        MainThreadQueue::getInstance().post(
            [callback = std::move(request.callback), response = std::move(response)] {
                callback(response);
            });
    }
}

bool HttpClient::Transfers::isStopping() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

HttpResponse HttpClient::Transfers::perform(const HttpRequest& request) const {
    HttpResponse response;
    response.url = request.url;
    response.tag = request.tag;
    const EasyHandle easy(curl_easy_init());
    if (!easy) {
        response.error = "could not create a transfer handle";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    const std::function<bool()> stopping = [this] {
        return isStopping();
    };
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Redirects may lead to other web addresses but never to a local file.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // This refuses a file whose announced size is too large; appendBody catches one whose size is
    // not known beforehand.
    if (request.maxBodyBytes > 0) {
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBodyBytes));
    }
    // Progress reporting is off by default, and without it abortWhenStopping would not be called.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stopping);

    const CURLcode result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // Tested before the general failure, because an abort by appendBody otherwise shows up only as
    // a write error.
    if (sink.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than the limit of " +
                         std::to_string(request.maxBodyBytes) + " bytes";
        response.tooLarge = true;
        response.body = std::string();
        log("HttpClient: GET %s refused: %s", request.url.c_str(), response.error.c_str());
        return response;
    }
    if (result != CURLE_OK) {
        // libcurl may leave the buffer empty, so the code's general description stands in.
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
        return response;
    }
    const bool isLocalFile = isFileUrl(request.url);
    // A file transfer has no HTTP status, so finishing is enough; over HTTP, 204 succeeds but 404
    // fails, even though libcurl reports both transfers as OK.
    response.succeeded = isLocalFile || (response.statusCode >= 200 && response.statusCode < 300);
    if (!response.succeeded) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
        log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
    }
    return response;
}

} // namespace engine
