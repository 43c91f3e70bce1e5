/*
 * Tests RunModalProcess with a Probe whose Execute runs while the progress window is modal and
 * records that window's title, its label text, whether the cancel button is visible and which
 * override cursor is set. Probe also hides and reshows the window to check that the work starts
 * only once. It can throw, to check that the window and the wait cursor are still removed after a
 * failure.
 */
#include "platform/qt/frmModal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace sq {
namespace {

// Work that looks at its progress window while it runs.
class Probe : public IModalProcess {
public:
    bool abortAllowed = false;
    std::string caption, text;
    int runs = 0;
    bool throwing = false;
    QString seenTitle, seenText;
    bool seenCancel = false;
    bool seenWaitCursor = false;

    bool AbortAllowed() const override { return abortAllowed; }
    std::string WindowCaption() const override { return caption; }
    std::string WindowText() const override { return text; }
    void Execute() override {
        ++runs;
        // Execute runs while the progress window is the active modal widget, and these lookups
        // depend on the child object names lbText and cmdAnnulla.
        auto* window = QApplication::activeModalWidget();
        seenTitle = window->windowTitle();
        seenText = window->findChild<QLabel*>("lbText")->text();
        seenCancel = window->findChild<QPushButton*>("cmdAnnulla")->isVisible();
        seenWaitCursor = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Shown again (as after a message box closes): the work must not start a second time.
        window->hide();
        window->show();
        QApplication::processEvents();
        if (throwing) {
            throw std::runtime_error("work failed");
        }
    }
};

TEST(ProgressWindow, runsTheWorkOnceUnderTheWaitCursorWithTheDefaultTexts) {
    Probe probe;
    RunModalProcess(probe);
    EXPECT_EQ(1, probe.runs);
    // With caption and text left empty, these default strings are shown.
    EXPECT_EQ("Attendere prego.", probe.seenTitle.toStdString());
    EXPECT_EQ("Elaborazione in corso...", probe.seenText.toStdString());
    // Work that cannot be aborted hides the cancel button and sets the wait cursor instead.
    EXPECT_FALSE(probe.seenCancel);
    EXPECT_TRUE(probe.seenWaitCursor);
    EXPECT_EQ(nullptr, QApplication::overrideCursor()); // the pointer is back
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

TEST(ProgressWindow, workThatMayBeCancelledShowsAnnullaAndTheNormalPointer) {
    Probe probe;
    probe.abortAllowed = true;
    probe.caption = "Titolo";
    probe.text = "Estrazione quesiti in corso...";
    RunModalProcess(probe);
    EXPECT_EQ("Titolo", probe.seenTitle.toStdString());
    EXPECT_EQ("Estrazione quesiti in corso...", probe.seenText.toStdString());
    EXPECT_TRUE(probe.seenCancel);
    EXPECT_FALSE(probe.seenWaitCursor);
}

TEST(ProgressWindow, failingWorkStillTakesTheWindowAway) {
    Probe probe;
    probe.throwing = true;
    // The exception does not leave RunModalProcess, because the test goes on to check the state
    // afterwards.
    RunModalProcess(probe);
    EXPECT_EQ(1, probe.runs);
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

} // namespace
} // namespace sq
