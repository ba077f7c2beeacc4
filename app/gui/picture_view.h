#pragma once
// The image control of the view window: paints the picture's own bytes, with no copy or conversion; or, while it
// is held, a copy of the picture as it stood, so that a drawing in progress stays out of sight.

#include <QImage>
#include <QWidget>

#include "raster/picture.h"

class TPictureView : public QWidget {
public:
    explicit TPictureView(QWidget* parent);

    // Shows this picture from now on; its bytes must stay where they are for as long as it is shown.
    void ShowPicture(TPicture& picture);
    // The picture's pixels per pixel of the control: above 1 on a screen of more device pixels than logical ones,
    // where a picture of the device pixels shows sharp. For the pictures shown from now on; 1 at first.
    void SetPixelRatio(qreal ratio) { ratio_ = ratio; }

    // Paints a copy of the picture as it stands now instead of the picture, until Release; holding again takes a
    // new copy. Neither repaints.
    void Hold();
    void Release();
    bool Held() const { return !held_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_; // the picture's bytes
    QImage held_;  // the copy shown while held, in the screen's own pixels; else null
    qreal ratio_ = 1.0;
};

// The picture's bytes as an image, without a copy: valid as long as the picture's bytes stay where they are.
QImage PictureImage(const TPicture& picture);
