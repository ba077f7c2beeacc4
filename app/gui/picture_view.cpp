#include "app/gui/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/gui/screen_pixels.h"

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TPictureView::ShowPicture(TPicture& picture)
{
    image_ = QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                    QImage::Format_BGR888);
    image_.setDevicePixelRatio(ratio_);
}

void TPictureView::Hold()
{
    // The copy is in the screen's own pixels, so that each paint of it is a plain copy too.
    if (image_.isNull()) held_ = QImage();
    else CopyForScreen(image_, held_);
}

void TPictureView::Release() { held_ = QImage(); }

void TPictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& shown = Held() ? held_ : image_;
    // A picture of device pixels goes onto the screen whole, pixel for pixel; the painter clips it to the event.
    if (shown.devicePixelRatio() != 1.0) painter.drawImage(QPoint(0, 0), shown);
    else painter.drawImage(event->rect(), shown, event->rect());
}

QImage PictureImage(const TPicture& picture)
{
    return QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                  QImage::Format_BGR888);
}
