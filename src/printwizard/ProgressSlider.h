// The building page's progress bar: a light box holding an inner bar whose width shows how far
// the work has come. Setting a value also lets the window repaint, so that it stays alive
// while the document is written.
#pragma once

#include <QWidget>

namespace sq::wizard {

class ProgressSlider : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSlider(QWidget* parent = nullptr);

    void SetBarUpper(int nUpper);
    // An upper bound of 0 leaves the bar as it is.
    void SetBarValue(int nValue);

    // The inner bar's width, in twips.
    double BarWidthTwips() const { return widthTwips_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* barOuter_;
    QWidget* barInner_;
    double minWidth_ = 15;
    double fullWidth_ = 5925;
    int upper_ = 100;
    double widthTwips_ = 15;
};

} // namespace sq::wizard
