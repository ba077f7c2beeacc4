// velmora --render, --eval and --help as a user or a script runs them.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "velmora_process.h"
#include "tests/build_paths.h"

namespace {

// The pixels of the panel's initial texts drawn by the second Start of the program.
constexpr const char* SecondStartHash = "14e93371d0d5bdf4dad3e30cbf718cb71d8f86402be90153168fd420c0367c89";

// Each test gets a folder of its own, removed with the fixture. Within one test every Draw writes
// the same out.png, so a hash has to be taken before the next Draw.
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

// Two starts in one run leave the second one's picture in the file, so the hash also depends on
// where the first start left the random sequence.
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
    // Status 1 goes with a refused text or formula, 2 with a floating point failure, 3 with rows
    // that never end. Columns count from 1: the E in 1E5 and the slash in 1/(X-X) both stand at
    // column 2. A null err asks only for the words "never end".
    const Case cases[] = {
        {{"--formula", "1E5"}, 1,
         "velmora: Chybny vyraz — a character, name or parenthesis the formula language does not have (column 2)\n"},
        {{"--formula", "1/(X-X)"}, 1, "velmora: Dělení nulou — division by zero (column 2)\n"},
        {{"--dist", "2x5"}, 1, "velmora: Chybne cislo: Center Dist. \"2x5\" — not a number (--dist)\n"},
        {{"--segm-x", "0"}, 2, "velmora: Floating point division by zero.\n"},
        {{"--alfa", "0"}, 2, "velmora: Floating point division by zero. (this view needs --free-view)\n"},
        {{"--x1", "1e400"}, 2, "velmora: Floating point overflow.\n"},
        {{"--bound-y1", "2"}, 3, nullptr},
        {{"--bound-y1", "2", "--bound-y2", "-2", "--segm-y", "1"}, 3, nullptr},
        {{"--bound-y1", "2", "--bound-y2", "-2"}, 0, ""},
    };
    for (const Case& c : cases)
        for (const bool keepPartial : {false, true}) {
            // A file left by the previous run would otherwise satisfy the existence check below.
            QFile::remove(Out());
            const ProcessRun run = Draw(c.options + (keepPartial ? QStringList{"--keep-partial"} : QStringList{}));
            const std::string what = c.options.join(' ').toStdString() + (keepPartial ? " --keep-partial" : "");
            EXPECT_EQ(run.status, c.status) << what;
            if (c.err) {
                EXPECT_EQ(run.err, c.err) << what;
            } else {
                EXPECT_NE(run.err.find("never end"), std::string::npos) << what;
            }
            // A drawing that did not finish writes the picture as it stands only when asked to.
            EXPECT_EQ(QFile::exists(Out()), c.status == 0 || keepPartial) << what;
            // Even a run that failed has to leave a picture of full size here, not a cropped or
            // empty one.
            if (keepPartial) {
                EXPECT_EQ(QImage(Out()).size(), QSize(500, 500)) << what;
            }
        }
}

TEST_F(Render, StandardOutputCarriesTheWholePng)
{
    QProcess process;
    process.start(VelmoraExecutable, {"--render", "-"});
    // The wait also fails when the program could not be started, so ASSERT stops the test before
    // any result is read.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray png = process.readAllStandardOutput();
    // The signature holds a byte above 127, a CR LF pair and a lone LF, so any text or line-end
    // conversion on standard output would show here.
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(png, "PNG");
    EXPECT_EQ(image.size(), QSize(500, 500));
    EXPECT_EQ(PixelHash(image), DefaultPictureHash);
    // Equal bytes need a repeatable encoder: a time stamp or anything that depends on the
    // destination would break the comparison even with equal pixels.
    ASSERT_EQ(Draw({}).status, 0);
    QFile file(Out());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), png); // the same bytes as the file
}

TEST_F(Render, APpmHoldsTheSamePixels)
{
    // The upper-case ending checks that the format is chosen regardless of case. Decoding below
    // names the format explicitly, so the contents are tested and not the file name.
    const QString ppm = dir.filePath("out.PPM");
    ASSERT_EQ(Velmora({"--render", ppm}).status, 0);
    QFile file(ppm);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PixelHash(QImage::fromData(file.readAll(), "PPM")), DefaultPictureHash);
}

// Giving --x1 alone draws the same as --y2 2.5 alone, so the edit moves the upper edge as a side
// effect. With --y2 2.25 given as well the default picture returns, which shows that an explicit
// value wins and that -3.5 by itself changes nothing.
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
    struct Case {
        QStringList options;
        std::string firstLine;
    };
    const Case cases[] = {
        {{}, "velmora: --render needs OUT: a .png or .ppm file name, or - for standard output"},
        {{"--frobnicate", "1"}, "velmora: unknown option '--frobnicate'"},
        {{"--formul", "X"}, "velmora: unknown option '--formul' (did you mean '--formula'?)"},
        {{"--alfa"}, "velmora: --alfa needs a value"},
        {{"--starts", "0"}, "velmora: --starts needs a whole number from 1 to 1000000, not '0'"},
        {{"--starts", "x"}, "velmora: --starts needs a whole number from 1 to 1000000, not 'x'"},
    };
    for (const Case& c : cases) {
        const QStringList& options = c.options;
        // Only the case without options leaves OUT away, to test the missing name. The others get
        // a valid OUT, so the complaint can only be about the option.
        const ProcessRun run =
            Velmora(QStringList{"--render"} + (options.isEmpty() ? QStringList{} : QStringList{Out()}) + options);
        EXPECT_EQ(run.status, 64) << options.join(' ').toStdString();
        EXPECT_EQ(run.err, c.firstLine + "\nTry 'velmora --help'.\n");
        // No run in this test may write the file, so nothing has to be removed between cases.
        EXPECT_FALSE(QFile::exists(Out()));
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
    // Variables not given count as 0, so the first formula is -4*exp(0) = -4. With x = 1 it is
    // -4/e, because -x^2 is read as -(x^2); (-x)^2 would give about -10.87. The value " 1,5 " has
    // spaces and a decimal comma and still counts as 1.5, hence 1.5 * -2 = -3.
    const Case cases[] = {
        {{"-4*exp(-x^2-y^2)"}, 0, "-4\n", ""},
        {{"-4*exp(-x^2-y^2)", "--x", "1"}, 0, "-1.4715177646857693\n", ""},
        {{"X*Y", "--x", " 1,5 ", "--y", "-2"}, 0, "-3\n", ""},
        {{"SQRT(X)", "--x", "-1"}, 1, "",
         "velmora: Záporný argument odmocniny — the square root of a negative number (column 1)\n"},
        {{"EXP(1000)"}, 2, "", "velmora: Floating point overflow.\n"},
        {{"X", "--x", "abc"}, 64, "", nullptr},
        {{}, 64, "", nullptr},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Velmora(QStringList{"--eval"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << what;
        // A failed evaluation must leave standard output empty, so that a script cannot take a
        // message for a value.
        EXPECT_EQ(run.out, c.out) << what;
        // For usage errors the wording is left open; only the status and the empty output are
        // fixed.
        if (c.err) {
            EXPECT_EQ(run.err, c.err) << what;
        }
    }
}

TEST(Help, NamesBothHeadlessModesAndTheWindows)
{
    const ProcessRun run = Velmora({"--help"});
    EXPECT_EQ(run.status, 0);
    // Only these parts are looked for, so the rest of the help text can be reworded freely.
    for (const char* part : {"--eval", "--render", "control panel", "--starts"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    EXPECT_EQ(Velmora({"--bogus"}).status, 64);
}

TEST(Version, PrintsTheProgramsVersion)
{
    const ProcessRun run = Velmora({"--version"});
    EXPECT_EQ(run.status, 0);
    // VELMORA_VERSION has to be a string literal, since it is joined with its neighbours at
    // compile time.
    EXPECT_EQ(run.out, "velmora " VELMORA_VERSION "\nLicense: MIT <https://opensource.org/licenses/MIT>.\n");
    EXPECT_EQ(run.err, "");
}

TEST(Gui, WithoutADisplayItSaysHowToRunIt)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run that sets it to offscreen could let the window open
    // without a display, and the program would then not exit by itself.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(VelmoraExecutable, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_NE(process.readAllStandardError().indexOf("xvfb-run"), -1);
}

TEST(Gui, AnUnreachableDisplayGetsTheProgramsOwnMessage)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt can choose its platform from these, so they are removed to leave DISPLAY as the one that
    // decides.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) environment.remove(name);
    environment.insert("DISPLAY", ":987"); // no X server there
    process.setProcessEnvironment(environment);
    process.start(VelmoraExecutable, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Qt's own fatal error for a missing platform ends in abort, which QProcess reports as
    // CrashExit. The exit code below means something only after a normal exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit); // not an abort
    EXPECT_EQ(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.startsWith("velmora: cannot open the display ':987'")) << err.toStdString();
    EXPECT_NE(err.indexOf("xvfb-run"), -1);
}

} // namespace
