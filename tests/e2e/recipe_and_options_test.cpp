// The drawing options and recipes as a user or a script uses them: a fitted window that draws again the same,
// holes counted on standard error, and a picture drawn again to the byte from the recipe in its file.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "velmora_process.h"

namespace {

// Each test gets a fixture object of its own and with it a fresh temporary folder, so tests can
// reuse names such as "first.png" without seeing each other's pictures. The folder goes away with
// the fixture.
class Options : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(name); }
    // The options follow --render and its path, so a case lists only what differs from the
    // defaults. The run is returned unchecked, and a caller has to look at status before it trusts
    // the picture.
    ProcessRun Draw(const char* name, QStringList options)
    {
        return Velmora(QStringList{"--render", Path(name)} + options);
    }
    // A file that cannot be opened gives an empty array, and two empty arrays compare equal. That
    // is why the tests assert the status of both drawings before they compare bytes.
    QByteArray Bytes(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(Options, TheFittedWindowDrawsAgainWithoutFit)
{
    const QStringList wide{"--bound-x1", "-6", "--bound-x2", "6", "--far-first", "--free-view", "--alfa", "0"};
    const ProcessRun fitted = Draw("fitted.png", wide + QStringList{"--fit"});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    // With a start position of 0, rfind can match only at the very beginning, so the window must
    // be the first thing printed.
    ASSERT_EQ(fitted.out.rfind("--x1 ", 0), 0u) << fitted.out;
    const QStringList window = QString::fromStdString(fitted.out).trimmed().split(' ');
    // The printed line is handed on unchanged as options of the next run, so it has to split into
    // exactly eight words. trimmed() drops the line end, which would otherwise cling to the last
    // value.
    ASSERT_EQ(window.size(), 8);
    ASSERT_EQ(Draw("again.png", wide + window).status, 0);
    // Comparing bytes takes in the recipe text as well as the pixels, so both files must also
    // describe the drawing alike.
    EXPECT_EQ(Bytes("fitted.png"), Bytes("again.png"));
    ASSERT_EQ(Draw("unfitted.png", wide).status, 0);
    // Without this check the test would also pass if --fit changed nothing. Pixels are compared,
    // because the files may differ in their recipe text alone.
    EXPECT_NE(PixelHash(Path("fitted.png")), PixelHash(Path("unfitted.png")));

    // -1-X^2 is never above -1, so the root has no value anywhere and there is nothing to fit a
    // window to.
    const ProcessRun nothing = Draw("nothing.png", {"--formula", "SQRT(-1-X^2)", "--fit"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "velmora: the formula has no value at any corner of the grid\n");
    EXPECT_FALSE(QFile::exists(Path("nothing.png")));
}

TEST_F(Options, HolesAreCountedAndTheDrawingFinishes)
{
    // At a corner of this square the root is taken of 1-2.25-2.25 = -3.5, while at the centre it
    // is taken of 1, so the grid has cells with and without a value.
    const QStringList hemisphere{"--formula", "SQRT(1-X^2-Y^2)", "--bound-x1", "-1.5",       "--bound-x2",
                                 "1.5",       "--bound-y1",      "-1.5",       "--bound-y2", "1.5"};
    EXPECT_EQ(Draw("plain.png", hemisphere).status, 1);
    const ProcessRun holes = Draw("holes.png", hemisphere + QStringList{"--skip-undefined"});
    EXPECT_EQ(holes.status, 0);
    EXPECT_EQ(holes.err, "velmora: left out 626 cells where the formula has no value\n");
    EXPECT_TRUE(QFile::exists(Path("holes.png")));
}

TEST_F(Options, EveryOptionOffDrawsThePanelsPicture)
{
    ASSERT_EQ(Draw("plain.png", {}).status, 0);
    EXPECT_EQ(PixelHash(Path("plain.png")), DefaultPictureHash);
    // The default view looks from the near side, so far cells first draws in the same order.
    ASSERT_EQ(Draw("far.png", {"--far-first"}).status, 0);
    EXPECT_EQ(PixelHash(Path("far.png")), DefaultPictureHash);
}

TEST_F(Options, ARecipeDrawsThePictureAgainToTheByte)
{
    // The cases range from no options at all to several at once. 4294967295 is 2^32-1, the largest
    // unsigned 32-bit number, and 0 stands at the other end for the generator.
    const QStringList cases[] = {
        {},
        {"--starts", "3", "--generator", "0"},
        {"--generator", "4294967295", "--disp", "--rough", "70"},
        {"--formula", "SIN(X)*COS(Y)", "--alfa", "200", "--free-view", "--far-first", "--starts", "2"},
        {"--formula", "SQRT(1-X^2-Y^2)", "--skip-undefined", "--x1", "-2", "--segm-x", "45", "--generator", "17"},
        {"--formula", "SIN(X)*COS(Y)", "--alfa", "120", "--free-view", "--axes", "--fit"},
    };
    for (const QStringList& options : cases) {
        const std::string what = options.join(' ').toStdString();
        ASSERT_EQ(Draw("first.png", options).status, 0) << what;
        // The second run is told nothing but the recipe, so every setting that shapes the picture
        // has to come back from the file.
        const ProcessRun again = Draw("again.png", {"--recipe", Path("first.png")});
        ASSERT_EQ(again.status, 0) << what << again.err;
        EXPECT_EQ(Bytes("first.png"), Bytes("again.png")) << what;
    }
}

TEST_F(Options, OptionsOverrideSingleTextsOfTheRecipe)
{
    ASSERT_EQ(Draw("first.png", {"--formula", "X*Y", "--alfa", "30", "--generator", "99"}).status, 0);
    // Only --alfa is given beside the recipe: 40 must replace 30, while X*Y and 99 still come from
    // the file. The direct drawing below is the yardstick, its own recipe included.
    ASSERT_EQ(Draw("changed.png", {"--recipe", Path("first.png"), "--alfa", "40"}).status, 0);
    ASSERT_EQ(Draw("direct.png", {"--formula", "X*Y", "--alfa", "40", "--generator", "99"}).status, 0);
    EXPECT_EQ(Bytes("changed.png"), Bytes("direct.png"));
}

TEST_F(Options, APictureWithoutARecipeOrADamagedOneIsRefused)
{
    // This is a readable picture that merely lacks the recipe text, so the refusal cannot come
    // from a failure to load it.
    QImage elsewhere(20, 20, QImage::Format_RGB888);
    elsewhere.fill(Qt::red);
    ASSERT_TRUE(elsewhere.save(Path("elsewhere.png")));
    ProcessRun run = Draw("out.png", {"--recipe", Path("elsewhere.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora: " + Path("elsewhere.png").toStdString() + " carries no \"Velmora recipe\"\n");

    ASSERT_EQ(Draw("good.png", {}).status, 0);
    const QString good = QImage(Path("good.png")).text("Velmora recipe");
    ASSERT_FALSE(good.isEmpty());
    struct TCase {
        QString Recipe;
        std::string Problem;
    };
    // remove() and replace() change the string they are called on, hence the copies of good. Each
    // edit needs its default text, such as "dist: 7", to stand in the recipe literally. If a
    // default changes, the edit does nothing and the case fails.
    const TCase cases[] = {
        {QString(good).remove("dist: 7\n"), "no \"dist\""},
        {good + "colour: red\n", "an unknown key \"colour\""},
        {QString(good).replace("beta: 30", "beta: steep"), "\"beta\" is not a number: steep"},
        {QString(good).replace("disp: no", "disp: maybe"), "\"disp\" is neither yes nor no: maybe"},
    };
    for (const TCase& c : cases) {
        QImage damaged(Path("good.png"));
        damaged.setText("Velmora recipe", c.Recipe);
        ASSERT_TRUE(damaged.save(Path("damaged.png")));
        // A picture left by an earlier case would spoil the check below that this run drew
        // nothing.
        QFile::remove(Path("out.png"));
        run = Draw("out.png", {"--recipe", Path("damaged.png")});
        EXPECT_EQ(run.status, 1) << c.Problem;
        EXPECT_EQ(run.err,
                  "velmora: the recipe in " + Path("damaged.png").toStdString() + " is damaged: " + c.Problem + "\n");
        EXPECT_FALSE(QFile::exists(Path("out.png"))) << "nothing is drawn";
    }
}

TEST_F(Options, TheRecipeIsReadableByOtherTools)
{
    const QString identify = QStandardPaths::findExecutable("identify");
    if (identify.isEmpty()) GTEST_SKIP() << "ImageMagick's identify is not installed";
    ASSERT_EQ(Draw("first.png", {"--formula", "X*Y", "--generator", "5"}).status, 0);
    QProcess process;
    process.start(identify, {"-verbose", Path("first.png")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string shown = process.readAllStandardOutput().toStdString();
    // A leading line break ties a key to the start of its line. The formula is the recipe's first
    // line, so it follows the label directly instead.
    for (const char* line : {"Software: Velmora ", "Velmora recipe: formula: X*Y\n", "\nalfa: 20\n", "\ngenerator: 5\n",
                             "\nended: finished\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line;
}

// --axes draws over the panel's picture, keeps "axes: yes" in its recipe and no line for it when off.
TEST_F(Options, AxesDrawTheBoxAndNumbersOverThePanelsPicture)
{
    ASSERT_EQ(Draw("axes.png", {"--axes"}).status, 0);
    EXPECT_EQ(PixelHash(Path("axes.png")), "33046358f0176d5267d704da99a5a077d8b4d66e2598ee0a1b72f1b812277119");
    EXPECT_TRUE(QImage(Path("axes.png")).text("Velmora recipe").contains("\naxes: yes\n"));
    ASSERT_EQ(Draw("plain.png", {}).status, 0);
    EXPECT_FALSE(QImage(Path("plain.png")).text("Velmora recipe").contains("axes"));
}

} // namespace
