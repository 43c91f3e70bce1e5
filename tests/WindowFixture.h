// A trainer's world for window tests: the core fixture plus preferences in the test's own
// folder, the pointer parked away from every control, scripted file dialogs, and helpers to
// find the windows and wait for them.
#pragma once

#include "TrainerFixture.h"

#include <QWidget>
#include <filesystem>
#include <functional>

class QTimer;

namespace sq::test {

class WindowFixture : public TrainerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The visible top-level window of that name, or null.
    static QWidget* Window(const char* objectName);
    template <typename T> T* Child(QWidget* window, const char* name) {
        return window ? window->findChild<T*>(name) : nullptr;
    }
    // Processes events until `done` holds or `ms` pass; returns `done()`.
    static bool WaitFor(const std::function<bool()>& done, int ms = 3000);
    static void Settle(int ms = 50);
    // Deletes every window that has no owner.
    static void CloseAllWindows();

    // Closes every feedback window as soon as it opens, with Enter.
    void AnswerFeedbackWithEnter();

    std::filesystem::path nextFileName; // what the next file dialog "chooses"
    std::vector<std::string> dialogTitles;
    int programEnds = 0;

private:
    QTimer* feedbackCloser_ = nullptr;
};

} // namespace sq::test
