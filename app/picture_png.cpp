/*
 * Wraps the picture's bytes in an image without copying them, then saves a converted copy,
 * returning whether that succeeded.
 */
#include "app/picture_png.h"

#include <QImage>
#include <QString>

bool SavePicturePng(const TPicture& picture, const std::string& path)
{
    const QImage image(picture.Bytes.data(), picture.Width, picture.Height, static_cast<qsizetype>(picture.Stride),
                       QImage::Format_BGR888);
    return image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PNG");
}
