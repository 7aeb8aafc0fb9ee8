// NotificationStore: reads and writes the schedule file, {"notifications": [{"id": 1,
// "message": "...", "dueAt": 1700000000}, ...]}. Writes go to a temporary file that is then
// renamed over the old one, so a crash leaves either the old schedule or the new one.
#include "host/NotificationStore.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <picojson.h>
#include <sstream>
#include <utility>

namespace {

// Holds the schedule in entries_ and mirrors it to a JSON file: the constructor loads it once, and
// each registration or cancellation changes memory first and then saves the whole list. Queries
// answer from memory alone, so edits made to the file meanwhile go unseen and are overwritten by
// the next save. Ids stay unique in entries_, both after loading and after registering. JSON
// numbers arrive as doubles, so ids and times are accepted only without a fractional part.
bool isWholeNumber(const picojson::value& value) {
    return value.is<double>() &&
           value.get<double>() ==
               static_cast<double>(static_cast<std::int64_t>(value.get<double>()));
}

// One entry from its JSON object; false when a field is missing or has the wrong type.
bool readEntry(const picojson::value& value, NotificationStore::Entry& entry) {
    if (!value.is<picojson::object>()) {
        return false;
    }
    const picojson::object& fields = value.get<picojson::object>();
    const auto id = fields.find("id");
    const auto message = fields.find("message");
    const auto dueAt = fields.find("dueAt");
    // The iterators are compared with end() before they are dereferenced, so this order must stay.
    // An id of 1.5 or a numeric message rejects the entry, extra fields are ignored, and entry is
    // untouched until every check has passed.
    if (id == fields.end() || message == fields.end() || dueAt == fields.end() ||
        !isWholeNumber(id->second) || !message->second.is<std::string>() ||
        !isWholeNumber(dueAt->second)) {
        return false;
    }
    entry.id = static_cast<int>(id->second.get<double>());
    entry.message = message->second.get<std::string>();
    entry.dueAt = static_cast<std::int64_t>(dueAt->second.get<double>());
    return true;
}

picojson::value toJson(const NotificationStore::Entry& entry) {
    picojson::object fields;
    fields["id"] = picojson::value(static_cast<double>(entry.id));
    fields["message"] = picojson::value(entry.message);
    fields["dueAt"] = picojson::value(static_cast<double>(entry.dueAt));
    return picojson::value(fields);
}

} // namespace

NotificationStore::NotificationStore(std::string filePath) : filePath_(std::move(filePath)) {
    load();
}

void NotificationStore::registerOnce(int id, const std::string& message, std::int64_t dueAt) {
    // Removing before adding moves a re-registered id to the end: with ids 1 and 2 stored,
    // registering 1 again leaves the order 2, 1.
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    entries_.push_back({id, message, dueAt});
    save();
}

void NotificationStore::cancelAll() {
    entries_.clear();
    save();
}

std::vector<NotificationStore::Entry> NotificationStore::dueAt(std::int64_t now) const {
    std::vector<Entry> due;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(due),
                 [now](const Entry& entry) { return entry.dueAt <= now; });
    // A stable sort keeps entries due in the same second in registration order. With now = 100,
    // entries due at 100, 50 and 101 come back as 50, 100.
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.dueAt < b.dueAt; });
    return due;
}

void NotificationStore::load() {
    std::ifstream file(filePath_, std::ios::binary);
    // A file that cannot be opened, as on a first run, leaves the schedule empty and is not
    // reported.
    if (!file) {
        return;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    file.close();

    picojson::value document;
    const std::string error = picojson::parse(document, contents.str());
    if (!error.empty()) {
        setAsideUnreadableFile(error);
        return;
    }
    if (!document.is<picojson::object>() || !document.contains("notifications") ||
        !document.get("notifications").is<picojson::array>()) {
        setAsideUnreadableFile("no \"notifications\" list");
        return;
    }
    for (const picojson::value& value : document.get("notifications").get<picojson::array>()) {
        Entry entry;
        if (readEntry(value, entry)) {
            // When the file repeats an id, the last valid entry wins. A malformed entry removes
            // nothing already read, and it disappears from the file at the next save.
            std::erase_if(entries_, [&](const Entry& known) { return known.id == entry.id; });
            entries_.push_back(entry);
        } else {
            engine::log("NotificationStore: skipped a malformed entry in %s", filePath_.c_str());
        }
    }
}

void NotificationStore::setAsideUnreadableFile(const std::string& reason) const {
    const std::string asidePath = filePath_ + ".bad";
    engine::log("NotificationStore: %s is not a notification schedule (%s); moved to %s",
                filePath_.c_str(), reason.c_str(), asidePath.c_str());
    // Moving the file away keeps the next save from replacing its contents. On Linux the rename
    // replaces an earlier ".bad" file.
    std::rename(filePath_.c_str(), asidePath.c_str());
}

void NotificationStore::save() const {
    picojson::array list;
    for (const Entry& entry : entries_) {
        list.push_back(toJson(entry));
    }
    picojson::object document;
    document["notifications"] = picojson::value(list);

    const std::string temporaryPath = filePath_ + ".tmp";
    {
        // The inner scope closes the stream before the rename below, and the flush brings out
        // buffered write errors in time for the check.
        std::ofstream file(temporaryPath, std::ios::binary | std::ios::trunc);
        file << picojson::value(document).serialize(true);
        file.flush();
        if (!file) {
            engine::log("NotificationStore: could not write %s", temporaryPath.c_str());
            std::remove(temporaryPath.c_str());
            // The previous file stays as it was, but entries_ already holds the change, so a later
            // successful save will write it.
            return;
        }
    }
    if (std::rename(temporaryPath.c_str(), filePath_.c_str()) != 0) {
        engine::log("NotificationStore: could not replace %s", filePath_.c_str());
        std::remove(temporaryPath.c_str());
    }
}
