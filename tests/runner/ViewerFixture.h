// What the tests of the feedback window and the two viewers share: questions with a passage,
// a hint or a picture, generated GIFs, a program folder of their own, and modal runs that
// cannot hang.
#pragma once

#include "TempFolder.h"
#include "bank/ModEncoding.h"
#include "bank/cQuesito.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Screen.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace sq {

namespace fs = std::filesystem;

// exec() result of a window that did not close by itself: the safety timer closed it.
inline constexpr int kStuck = 99;

// Runs `dialog` modally; `whileOpen` runs once its event loop turns. A window that does not
// close is closed after two seconds with kStuck, so a fault fails the test instead of hanging it.
inline int ExecWith(QDialog& dialog, const std::function<void()>& whileOpen) {
    QTimer::singleShot(0, &dialog, whileOpen);
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(kStuck); });
    return dialog.exec();
}

inline void PressKey(QDialog& dialog, Qt::Key key) {
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

inline QuesitoPtr Question(const std::string& hint, const std::string& brano) {
    auto q = std::make_shared<cQuesito>();
    if (!hint.empty()) {
        q->Hint = EncodeField(hint, false);
    }
    if (!brano.empty()) {
        q->Brano = EncodeField(brano, false);
    }
    return q;
}

inline QuesitoPtr PictureQuestion(int idGazzetta) {
    auto q = std::make_shared<cQuesito>();
    q->IDGazzetta = idGazzetta;
    q->Immagine = EncodeField("1", false); // a marker only: it does not name the file
    return q;
}

inline int ToTwipsX(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixelX()));
}
inline int ToTwipsY(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixelY()));
}

// A one-colour GIF of any size. Every pixel goes out as a clear code and a literal, so the LZW
// codes stay three bits wide and no compressor is needed.
inline std::string SolidGif(int width, int height) {
    std::string gif = "GIF89a";
    const auto word = [&gif](int value) {
        gif.push_back(static_cast<char>(value & 0xFF));
        gif.push_back(static_cast<char>(value >> 8));
    };
    word(width);
    word(height);
    gif.append("\x80\x00\x00", 3);             // two-colour global table
    gif.append("\x00\x00\x80\xFF\xFF\xFF", 6); // navy, white
    gif.push_back(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.push_back('\0');
    gif.push_back('\x02'); // LZW minimum code size

    std::string data;
    unsigned bits = 0;
    int count = 0;
    const auto code = [&](unsigned value) {
        bits |= value << count;
        count += 3;
        while (count >= 8) {
            data.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        code(4);
        code(0);
    }
    code(5);
    if (count > 0) {
        data.push_back(static_cast<char>(bits & 0xFF));
    }
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.push_back(static_cast<char>(n));
        gif.append(data, at, n);
    }
    gif.push_back('\0');
    gif.push_back(';');
    return gif;
}

// The build copies the demo bank's pictures into the program folder.
inline const fs::path kDemoPicture = fs::path(SQ_PROGRAM_DIR) / "img" / "dom323.gif";

class ViewersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(Folder());
        fs::create_directory(Folder() / "img");
    }
    void TearDown() override { SetProgramFolder({}); }

    const fs::path& Folder() const { return folder_.Path(); }

    void WritePicture(int idGazzetta, const std::string& bytes) const {
        std::ofstream out(Folder() / "img" / ("dom" + std::to_string(idGazzetta) + ".gif"),
                          std::ios::binary);
        out << bytes;
    }

private:
    test::TempFolder folder_;
};

} // namespace sq
