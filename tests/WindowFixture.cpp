#include "WindowFixture.h"

#include "platform/qt/FileDialog.h"
#include "platform/qt/Screen.h"
#include "runner/frmMessage.h"
#include "shell/ModThemes.h"
#include "state/ModGlobal.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace sq::test {

void WindowFixture::SetUp() {
    TrainerFixture::SetUp();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((dir / "config").string()));
    CaricaTemi();
    FixPointerPosition(QPoint(-5000, -5000));
    SetProgramEndHandler([this] { ++programEnds; });
    SetFileDialogHandler([this](const FileDialogRequest& r) {
        dialogTitles.push_back(r.title.toStdString());
        return nextFileName;
    });
}

void WindowFixture::TearDown() {
    delete feedbackCloser_;
    CloseAllWindows();
    SetFileDialogHandler({});
    SetProgramEndHandler({});
    FixPointerPosition(std::nullopt);
    TrainerFixture::TearDown();
}

void WindowFixture::CloseAllWindows() {
    // Only windows of their own: popups and dialogs go with their owners.
    QList<QPointer<QWidget>> owned;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parent()) {
            owned << w;
        }
    }
    for (const auto& w : owned) {
        delete w.data();
    }
}

QWidget* WindowFixture::Window(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

bool WindowFixture::WaitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms && !done(); waited += 5) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return done();
}

void WindowFixture::Settle(int ms) {
    WaitFor([] { return false; }, ms);
}

void WindowFixture::AnswerFeedbackWithEnter() {
    feedbackCloser_ = new QTimer;
    feedbackCloser_->setInterval(5);
    QObject::connect(feedbackCloser_, &QTimer::timeout, [] {
        if (auto* feedback = dynamic_cast<frmMessage*>(QApplication::activeModalWidget())) {
            QTest::keyClick(feedback, Qt::Key_Return);
        }
    });
    feedbackCloser_->start();
}

} // namespace sq::test
