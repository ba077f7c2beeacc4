// velmora --render, --eval and --help as a user or a script runs them.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The pixels of the panel's initial texts, drawn by the first Start of the program and by the second.
constexpr const char* DefaultPictureHash = "28a4d9d2901a7e1bb8a67b45aa6282bcc4eab0ddfcaec8dbd1d54f0fc46dcefd";
constexpr const char* SecondStartHash = "14e93371d0d5bdf4dad3e30cbf718cb71d8f86402be90153168fd420c0367c89";

struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProcessRun Velmora(const QStringList& arguments)
{
    QProcess process;
    process.start(VELMORA_EXECUTABLE, arguments);
    ProcessRun run;
    if (!process.waitForFinished(60000)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// SHA-256 of the picture's pixels as red, green, blue bytes, row by row from the top.
std::string PixelHash(const QString& path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3));
    return hash.result().toHex().toStdString();
}

class Render : public ::testing::Test {
protected:
    QString Out() const { return dir.filePath("out.png"); }
    ProcessRun Draw(QStringList options) { return Velmora(QStringList{"--render", Out()} + options); }
    QTemporaryDir dir;
};

TEST_F(Render, TheInitialPanelDrawsThePinnedPicture)
{
    const ProcessRun run = Draw({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const QImage image(Out());
    EXPECT_EQ(image.size(), QSize(500, 500));
    EXPECT_EQ(image.format(), QImage::Format_RGB32); // an 8-bit RGB file, no alpha
    EXPECT_EQ(PixelHash(Out()), DefaultPictureHash);
}

TEST_F(Render, EachStartGoesOnWithTheRandomSequence)
{
    ASSERT_EQ(Draw({"--starts", "2"}).status, 0);
    EXPECT_EQ(PixelHash(Out()), SecondStartHash);
}

TEST_F(Render, ExitStatusTellsHowTheDrawingEnded)
{
    struct Case {
        QStringList options;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--formula", "1E5"}, 1, "Chybny vyraz\n"},
        {{"--formula", "1/(X-X)"}, 1, "Dělení nulou\n"},
        {{"--dist", "2x5"}, 1, "Chybne cislo: Center Dist. \"2x5\"\n"},
        {{"--segm-x", "0"}, 2, "Floating point division by zero.\n"},
        {{"--alfa", "0"}, 2, "Floating point division by zero.\n"},
        {{"--x1", "1e400"}, 2, "Floating point overflow.\n"},
        {{"--bound-y1", "2"}, 3, nullptr},
        {{"--bound-y1", "2", "--bound-y2", "-2", "--segm-y", "1"}, 3, nullptr},
        {{"--bound-y1", "2", "--bound-y2", "-2"}, 0, ""},
    };
    for (const Case& c : cases) {
        QFile::remove(Out());
        const ProcessRun run = Draw(c.options);
        const std::string what = c.options.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << what;
        if (c.err) {
            EXPECT_EQ(run.err, c.err) << what;
        } else {
            EXPECT_NE(run.err.find("never end"), std::string::npos) << what;
        }
        EXPECT_TRUE(QFile::exists(Out())) << what; // the picture as it stands
    }
}

TEST_F(Render, LeavingAnEditOfThePictureWindowSetsTheUpperEdgeUnlessGiven)
{
    ASSERT_EQ(Draw({"--x1", "-3.5"}).status, 0);
    const std::string withSetY2 = PixelHash(Out());
    ASSERT_EQ(Draw({"--y2", "2.5"}).status, 0);
    EXPECT_EQ(PixelHash(Out()), withSetY2);
    ASSERT_EQ(Draw({"--x1", "-3.5", "--y2", "2.25"}).status, 0);
    EXPECT_EQ(PixelHash(Out()), DefaultPictureHash);
}

TEST_F(Render, WrongUsage)
{
    for (const QStringList& options : {QStringList{}, QStringList{"--frobnicate", "1"}, QStringList{"--alfa"},
                                       QStringList{"--starts", "0"}, QStringList{"--starts", "x"}}) {
        const ProcessRun run =
            Velmora(QStringList{"--render"} + (options.isEmpty() ? QStringList{} : QStringList{Out()}) + options);
        EXPECT_EQ(run.status, 64) << options.join(' ').toStdString();
        EXPECT_NE(run.err.find("usage: velmora --render"), std::string::npos);
    }
}

TEST(Eval, PrintsTheValueOrTheMessage)
{
    struct Case {
        QStringList arguments;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"-4*exp(-x^2-y^2)"}, 0, "-4\n", ""},
        {{"-4*exp(-x^2-y^2)", "--x", "1"}, 0, "-1.4715177646857693\n", ""},
        {{"X*Y", "--x", " 1,5 ", "--y", "-2"}, 0, "-3\n", ""},
        {{"SQRT(X)", "--x", "-1"}, 1, "", "Záporný argument odmocniny\n"},
        {{"EXP(1000)"}, 2, "", "Floating point overflow.\n"},
        {{"X", "--x", "abc"}, 64, "", nullptr},
        {{}, 64, "", nullptr},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Velmora(QStringList{"--eval"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.out, c.out) << what;
        if (c.err) {
            EXPECT_EQ(run.err, c.err) << what;
        }
    }
}

TEST(Help, NamesBothHeadlessModesAndTheWindows)
{
    const ProcessRun run = Velmora({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* part : {"--eval", "--render", "control panel", "--starts"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    EXPECT_EQ(Velmora({"--bogus"}).status, 64);
}

TEST(Gui, WithoutADisplayItSaysHowToRunIt)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(VELMORA_EXECUTABLE, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_NE(process.readAllStandardError().indexOf("xvfb-run"), -1);
}

} // namespace
