#include "app/gui/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TPictureView::ShowPicture(TPicture& picture)
{
    image_ = QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                    QImage::Format_BGR888);
}

void TPictureView::Hold() { held_ = image_.copy(); }

void TPictureView::Release() { held_ = QImage(); }

void TPictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), Held() ? held_ : image_, event->rect());
}

QImage PictureImage(const TPicture& picture)
{
    return QImage(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                  QImage::Format_BGR888);
}
