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
    held_ = !image_.isNull();
    if (held_) CopyForScreen(image_, image_.rect(), screen_);
}

void TPictureView::Release() { held_ = false; }

void TPictureView::paintEvent(QPaintEvent* event)
{
    if (!held_ && image_.isNull()) return;
    // A picture of device pixels goes onto the screen whole, pixel for pixel; the painter clips it to the event.
    const bool whole = (held_ ? screen_ : image_).devicePixelRatio() != 1.0;
    if (!held_) CopyForScreen(image_, whole ? image_.rect() : event->rect(), screen_);
    QPainter painter(this);
    if (whole) painter.drawImage(QPoint(0, 0), screen_);
    else painter.drawImage(event->rect(), screen_, event->rect());
}

QImage PictureImage(const TPicture& picture)
{
    return QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                  QImage::Format_BGR888);
}
