// ShareNativeBridge: posting a text and a picture to the two social services and saving the
// picture to the photo album, through the host. The share result comes back through cbShare.
#pragma once

#include <functional>
#include <string>

class ShareNativeBridge {
public:
    using ResultCallback = std::function<void(int result)>;
    using ReadyCallback = std::function<void(const std::string& initialText)>;

    static void shareFacebookRun(const std::string& text, const std::string& imagePath);
    static void shareTwitterRun(const std::string& text, const std::string& imagePath);
    static void saveImageToPhotos(const std::string& imagePath);

    // onResult runs once with the next share result; a newer call replaces a pending one.
    static void setCallFunc(ResultCallback onResult);

    // onReady runs at once with the text the share pop-up starts with: empty for Facebook,
    // whose posts may not be pre-filled, the given text for Twitter.
    static void shareFacebook(const std::string& text, const std::string& imagePath,
                              const ReadyCallback& onReady);
    static void shareTwitter(const std::string& text, const std::string& imagePath,
                             const ReadyCallback& onReady);

    // Host callback, on the main thread.
    static void cbShare(int result);

    // Drops the pending share result callback, so it reaches no later test.
    static void resetForTesting();

private:
    static ResultCallback& pendingResult();
};
