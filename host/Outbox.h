// Outbox: where the desktop's share targets and photo album put what the game hands them: the
// folder "outbox" in the writable directory. A post is a text file and a copy of its picture
// under one fresh name ("twitter-20240131-093000.txt" and ".jpg", a "-2" and so on added when
// the name is taken); a saved photo is a picture alone. Nothing already there is overwritten.
#pragma once

#include <optional>
#include <string>

class Outbox {
public:
    // What was written, as full paths; the picture is empty for a text-only post.
    struct Written {
        std::string textPath;
        std::string picturePath;
    };

    // The folder "outbox/" below that writable directory (with its trailing "/").
    explicit Outbox(std::string writableDirectory);

    // A post to a service ("twitter", "facebook"): its text and a copy of the picture, when the
    // game gave one. Nothing, and a log line, when the picture is not a file inside the writable
    // directory or something cannot be written; a half-written post is removed again.
    std::optional<Written> post(const std::string& service, const std::string& text,
                                const std::string& picturePath) const;
    // A copy of the picture as a photo; same rules as post.
    std::optional<std::string> savePhoto(const std::string& picturePath) const;

    const std::string& folder() const { return folder_; }

private:
    std::optional<std::string> freshStem(const std::string& prefix) const;
    bool isInsideWritableDirectory(const std::string& path) const;
    bool copyPicture(const std::string& from, const std::string& to) const;

    std::string writableDirectory_;
    std::string folder_;
};
