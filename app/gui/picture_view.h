#pragma once
// The image control of the view window: paints the picture's own bytes, with no copy or conversion.

#include <QImage>
#include <QWidget>

#include "raster/picture.h"

class TPictureView : public QWidget {
public:
    explicit TPictureView(QWidget* parent);

    // Shows this picture from now on; its bytes must stay where they are for as long as it is shown.
    void ShowPicture(TPicture& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
