// The pin lock of the grating: windows and limits, setting pins with the dart, cancel, the pin
// sound and the solved lock.

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "game/rooms/GratingLockController.h"
#include "game/rooms/PinLockLesson.h"
#include "game/shell/PlayerPreferences.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::rooms::GratingLockController;
using episode_testing::EpisodeFixture;

// Checks the three-pin lock, first its open windows as plain numbers and then the running view. A
// pin is lifted by following it with the pointer, falls when let go, and is set by the dart button
// if it is inside its window at that moment. Setting the third pin solves the lock and writes the
// saved keys. The last fixture checks the lesson, whose shown mark lives in a preferences file, so
// it works in a temporary folder and must restore the old path.
TEST(RoomsGratingLockWindows, EachPinHasItsOwnOpenWindow) {
    struct Case {
        int pin;
        float height;
        bool inside;
    };
    // Pins count from 0, so pin 0 is Key1. At 0.74, the upper limit, pin 0 is still inside its
    // window but pin 2 has passed its own, which closes before 0.7.
    const Case cases[] = {{0, 0.44f, false}, {0, 0.45f, true},  {0, 0.74f, true},  {1, 0.1f, false},
                          {1, 0.2f, true},   {1, 0.3f, false},  {2, 0.5f, false},  {2, 0.6f, true},
                          {2, 0.7f, false},  {2, 0.74f, false}, {1, -0.75f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GratingLockController::InWindow(c.pin, c.height), c.inside)
            << c.pin << " at " << c.height;
}

class RoomsGratingLock : public EpisodeFixture {
protected:
    void SetUp() override {
        EpisodeFixture::SetUp();
        // Both keys are written before the view loads, and the lock is then opened directly
        // through its controller.
        SetKey("Hands", 1);
        SetKey("Item1Picked", 1);
        Load("GratingLock");
        // Belongs to the view loaded here; after another Load it must be looked up again.
        lock = Get<GratingLockController>("GratingLockController");
        lock->OnButtons();
        Frames(1);
    }
    // The local y is the same height that InWindow judges.
    float Height(const char* pin) { return Obj(pin)->transform().localPosition().y; }
    GratingLockController* lock = nullptr;
};

TEST_F(RoomsGratingLock, DartWithNoPinInItsWindowSetsNothing) {
    // No pin has been lifted, so the dart finds none inside its window.
    Play("tap DartButton\nwait 0.5");
    EXPECT_FALSE(lock->key1rdy || lock->key2rdy || lock->key3rdy);
    EXPECT_TRUE(Active("Lock"));
}

TEST_F(RoomsGratingLock, DartSetsOnlyThePinInsideItsWindowAndItStaysThere) {
    Play("follow Key2 1.2");
    const float lifted = Height("Key2");
    EXPECT_TRUE(GratingLockController::InWindow(1, lifted)) << lifted;
    EXPECT_EQ(Get<engine::SpriteRenderer>("Key2")->color, (engine::Color{0, 1, 44.0f / 255, 1}));
    Play("tap DartButton\nwait 1");
    EXPECT_TRUE(lock->key2rdy);
    EXPECT_FALSE(lock->key1rdy);
    EXPECT_FALSE(lock->key3rdy);
    // A second has passed, in which a pin that is not set would have dropped; the set one must not
    // move at all.
    EXPECT_FLOAT_EQ(Height("Key2"), lifted);
    EXPECT_NEAR(Height("Key1"), -0.75f, 0.02f);  // the others keep falling to their limit
}

TEST_F(RoomsGratingLock, PinsStopAtTheirLimits) {
    // Three seconds are enough to reach the top, so simply holding Key3 up overshoots its window,
    // while Key1 can be set there.
    Play("follow Key3 3");
    EXPECT_NEAR(Height("Key3"), 0.74f, 0.02f);
    EXPECT_FALSE(GratingLockController::InWindow(2, Height("Key3")));
    Play("follow Key1 3\ntap DartButton");
    EXPECT_TRUE(lock->key1rdy);  // at the upper limit the first pin is inside its window
}

TEST_F(RoomsGratingLock, CancelKeepsTheSetPinsForThisVisitOnly) {
    Play("follow Key2 1.2\ntap DartButton\ntap CancelButton");
    EXPECT_FALSE(Active("Lock"));
    EXPECT_TRUE(log().Contains("OffButtons"));
    EXPECT_EQ(Obj("GratingLockDownButton")->transform().position(), engine::Vec3(0, -4, 0));
    lock->OnButtons();
    Frames(1);
    EXPECT_TRUE(lock->key2rdy);
    Load("PrisonLock");
    Load("GratingLock");
    // Asks for the new controller, since the one kept in the fixture went with the earlier visit.
    EXPECT_FALSE(Get<GratingLockController>("GratingLockController")->key2rdy);
}

TEST_F(RoomsGratingLock, LastPinSolvesTheLockInTheSameFrame) {
    // Each pin needs its own lifting time to end inside its window. The last press is not
    // released, so the checks below see the state the press alone has produced.
    Play(
        "follow Key1 2\ntap DartButton\nfollow Key2 1.2\ntap DartButton\nfollow Key3 1.7\n"
        "press DartButton");
    EXPECT_EQ(Key("GratingLock"), 1);
    EXPECT_EQ(Key("HintUsed1"), 1);
    // Solving uses up the item: its key goes from 1 to 2 and its icon disappears.
    EXPECT_EQ(Key("Item1Picked"), 2);
    EXPECT_FALSE(Active("Lock"));
    EXPECT_FALSE(Obj("Item1")->activeSelf());
    Play("release");
    EXPECT_TRUE(Active("GratingUnlock"));
    lock->OnButtons();
    Frames(1);
    EXPECT_FALSE(Active("Lock"));  // a solved lock does not open again
}

TEST_F(RoomsGratingLock, PinSoundPlaysOnlyWhileAPinIsMoved) {
    // The source loops, so silence is made through the volume: 1 while the pointer moves on the
    // pin, 0 once it slides off, even though it is still pressed.
    auto* source = Get<engine::AudioSource>("GratingLockController");
    ASSERT_TRUE(source->loop);
    Play("press Key2\nmove Key2");
    EXPECT_EQ(source->volume, 1.0f);
    Play("move CancelButton");
    EXPECT_EQ(source->volume, 0.0f);
    Play("release");
}



// The lesson is remembered in the player's preferences file, not in the saved game: shown once,
// it does not come back in a later run.
class RoomsPinLockLesson : public EpisodeFixture {
protected:
    void SetUp() override {
        EpisodeFixture::SetUp();
        // The process id keeps runs at the same time out of each other's folder.
        _folder = std::filesystem::temp_directory_path() /
                  ("cellbreak-lesson-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        _previous = engine::Application::info().persistentDataPath;
        engine::Application::info().persistentDataPath = _folder.string();
        // Clears what the running process remembers, so that the file alone decides whether the
        // lesson shows.
        cellbreak::rooms::PinLockLesson::ForgetShown();
        SetKey("Hands", 1);
        SetKey("Item1Picked", 1);
    }
    void TearDown() override {
        // The path is global to the process; left unchanged, it would point later tests at a
        // deleted folder.
        engine::Application::info().persistentDataPath = _previous;
        cellbreak::rooms::PinLockLesson::ForgetShown();
        std::filesystem::remove_all(_folder);
        EpisodeFixture::TearDown();
    }
    void OpenTheLock() {
        Load("GratingLock");
        Get<GratingLockController>("GratingLockController")->OnButtons();
        Frames(2);
    }
    std::filesystem::path _folder;
    std::string _previous;
};

TEST_F(RoomsPinLockLesson, ShownOnceItStaysAwayInALaterRunAndNoSavedKeyChanges) {
    OpenTheLock();
    EXPECT_TRUE(log().Contains("Pin lock lesson"));
    nlohmann::json prefs;
    ASSERT_TRUE(cellbreak::shell::PlayerPreferences::Read(prefs));
    EXPECT_EQ(prefs.value("pinLockLessonShown", false), true);

    cellbreak::rooms::PinLockLesson::ForgetShown();  // what a new run knows
    // Without this the message of the first opening would still be found and the check below would
    // fail.
    log().Clear();
    OpenTheLock();
    EXPECT_FALSE(log().Contains("Pin lock lesson"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GratingLock"), 0);
}

}  // namespace
