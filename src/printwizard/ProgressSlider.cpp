/*
 * Builds the progress bar from two filled boxes placed in twips. The outer grey box fixes the
 * widget's size, and the inner bar's width is recomputed for each value. SetBarUpper only stores
 * the bound. SetBarValue maps a value between 0 and that bound linearly onto widths from minWidth_
 * to fullWidth_, then clamps the result, so the bound should be set before the values are sent.
 */
#include "printwizard/ProgressSlider.h"

#include "platform/qt/Screen.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <cmath>

namespace sq::wizard {

namespace {

constexpr int kWidth = 6015;
constexpr int kHeight = 375;
constexpr int kInset = 30;

QWidget* Box(QWidget* parent, const char* name, const QColor& colour) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, colour);
    box->setPalette(p);
    return box;
}

} // namespace

ProgressSlider::ProgressSlider(QWidget* parent) : QWidget(parent) {
    barOuter_ = Box(this, "barOuter", QColor(224, 224, 224));
    PlaceTwips(barOuter_, 0, 0, kWidth, kHeight);
    barInner_ = Box(barOuter_, "barInner", QColor(192, 192, 255));
    // The inner bar sits 30 twips in from the outer box's corner and is 375 − 2×30 = 315 twips
    // high; its full width of 5925 is the same number kept in fullWidth_.
    PlaceTwips(barInner_, kInset, kInset, 5925, kHeight - 2 * kInset);
    fullWidth_ = 5925;
    resize(barOuter_->size());
    // The bar starts with bound 100 and value 0, which gives the minimum width of 15 twips.
    SetBarUpper(100);
    SetBarValue(0);
}

void ProgressSlider::SetBarUpper(int nUpper) {
    upper_ = nUpper;
}

void ProgressSlider::SetBarValue(int nValue) {
    if (upper_ != 0) {
        // Example with bound 100, minimum 15 and full width 5925: a value of 50 gives 5910 / 100 ×
        // 50 + 15 = 2970 twips. The clamp holds values below 0 or above the bound within 0 to
        // 5925.
        const double width =
            (fullWidth_ - minWidth_) / static_cast<double>(upper_) * nValue + minWidth_;
        if (std::isfinite(width)) {
            widthTwips_ = std::clamp(width, 0.0, fullWidth_);
            barInner_->resize(TwipsToPixelsX(widthTwips_), barInner_->height());
        }
    }
    // This runs even when the bound is 0, so every call lets pending paint and input events
    // through.
    QCoreApplication::processEvents();
}

void ProgressSlider::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Any size other than the outer box's is undone, so the widget always stays exactly as large
    // as the bar.
    if (event->size() != barOuter_->size()) {
        resize(barOuter_->size());
    }
}

} // namespace sq::wizard
