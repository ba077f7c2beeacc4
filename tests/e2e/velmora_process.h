#pragma once
// Running velmora as a whole process, and the pixels of the pictures it writes.

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <string>

#include "tests/build_paths.h"

// The pixels of the panel's initial texts, drawn by the first Start of the program.
inline constexpr const char* DefaultPictureHash = "28a4d9d2901a7e1bb8a67b45aa6282bcc4eab0ddfcaec8dbd1d54f0fc46dcefd";

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ProcessRun Velmora(const QStringList& arguments)
{
    QProcess process;
    process.start(VelmoraExecutable, arguments);
    ProcessRun run;
    if (!process.waitForFinished(60000)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// SHA-256 of the picture's pixels as red, green, blue bytes, row by row from the top.
inline std::string PixelHash(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3));
    return hash.result().toHex().toStdString();
}

inline std::string PixelHash(const QString& path) { return PixelHash(QImage(path)); }
