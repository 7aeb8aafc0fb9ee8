// NotificationStore: the desktop host's schedule of local notifications, kept in a JSON file in
// the writable directory so that it outlives the process, as a phone's scheduled notifications do.
// Registering an id again replaces it; every change rewrites the file atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class NotificationStore {
public:
    struct Entry {
        int id = 0;
        std::string message;
        std::int64_t dueAt = 0; // seconds since the epoch
        bool operator==(const Entry& other) const = default;
    };

    // Loads the file when it exists. A file that cannot be read as a schedule is moved aside to
    // the same name with ".bad" appended, so nothing in it is lost, and the schedule starts empty.
    explicit NotificationStore(std::string filePath);

    void registerOnce(int id, const std::string& message, std::int64_t dueAt);
    void cancelAll();

    // In the order of registration.
    const std::vector<Entry>& entries() const { return entries_; }
    // The entries due at `now` or before, earliest first.
    std::vector<Entry> dueAt(std::int64_t now) const;
    const std::string& filePath() const { return filePath_; }

private:
    void load();
    void setAsideUnreadableFile(const std::string& reason) const;
    void save() const;

    std::string filePath_;
    std::vector<Entry> entries_;
};
