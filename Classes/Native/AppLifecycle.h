// AppLifecycle: the game's application object. The executable makes one, calls onStart once the
// engine is ready and forwards the moves to and from the background; it opens the storage, starts
// the notification and video-ad services, runs the boot scene, and hands the time of leaving and
// returning to the game model and the notification schedule. Its one state is the reason the
// save could not be used, when it could not: the game then neither boots nor saves.
#pragma once

#include "Classes/Module/GameTime.h"
#include "Classes/Native/ApppVideoInitDelegate.h"
#include "Classes/Native/ApppVideoPrepareAdDelegate.h"
#include "Classes/Native/NotificationSchedule.h"
#include "engine/platform/Application.h"

#include <string>

class AppLifecycle : public engine::Application,
                     public ApppVideoInitDelegate,
                     public ApppVideoPrepareAdDelegate {
public:
    // Which daily reminder a delay is asked for: 0 one day, 1 five days.
    using kDailyNotification = NotificationSchedule::kDailyNotification;

    // Seeds the process's 48-bit random generator with the current time and discards 10 draws.
    AppLifecycle();
    // Forgets its video-ad registrations, so a late answer of the service finds no dead receiver.
    ~AppLifecycle() override;

    // 8 bits per colour channel and alpha, a 24-bit depth and an 8-bit stencil buffer.
    SurfaceAttributes getSurfaceAttributes() const override;
    // Storage, game model, services, search paths, then the boot scene as the first scene. A save
    // that cannot be used (SaveFileCheck) is left untouched: an empty scene runs under a message
    // saying what is wrong and where, and nothing else starts.
    bool onStart() override;
    // Empty unless the save could not be used; then the message shown.
    const std::string& getSaveProblem() const { return saveProblem_; }
    // The save could not be used only because another program holds it locked.
    bool isSaveInUse() const { return saveInUse_; }
    // Saves and plans the time away, schedules the notifications, brings the player back to a
    // fresh main screen, and restarts the application once after the very first boot.
    void onEnterBackground() override;
    // Recreates the ads, cancels every notification, replays the time away and tells the screens.
    void onEnterForeground() override;

    // Video-ad service start-up.
    void initSuccess() override;
    void initFailure(const std::string& message) override;
    void prepareAdSuccess() override;
    void prepareAdFailure(const std::string& message) override;

    // Creates the player and settings tables and points every master table's access objects at
    // the save database.
    void initSqlite();
    // The notification schedule for leaving at `now` (seconds since the epoch).
    void setPushMessage(GameTime now);
    float getIntervalForDailyNotification(GameTime now, int kind);

private:
    // False, with saveProblem_ set and logged, when the save file cannot be used.
    bool checkSave();

    std::string saveProblem_;
    bool saveInUse_ = false;
};
