// "Save animation…" in the view window: asked through its dialogs, drawn on threads of their own while the windows
// answer, the very file velmora --render OUT --frames N writes for the same values; Cancel and a failing frame
// leave no file, and the box names the frame.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/gui/animation_saving.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_arguments.h"
#include "panel_fixture.h"
#include "tests/cli/in_process_run.h"
#include "tests/file_probe.h"

namespace {

// Answers the animation dialog by Fill; the name of the file is the user's next answer.
class AnimationAnswers {
public:
    explicit AnimationAnswers(std::function<void(TAnimationDialog&)> fill)
    {
        QObject::connect(&poll_, &QTimer::timeout, [fill] {
            if (auto* dialog = dynamic_cast<TAnimationDialog*>(QApplication::activeModalWidget())) {
                fill(*dialog);
                dialog->accept();
            }
        });
        poll_.start(5);
    }

private:
    QTimer poll_;
};

// The options of velmora --render that draw the panel's values as the windows would: the texts (y2 as --size
// makes it), the check box, the menu's options and the generator's start.
std::vector<std::string> PanelOptions(const TOptionValues& values)
{
    std::vector<std::string> options = PanelTextArguments(values);
    options.insert(options.end(), {"--generator", std::to_string(values.GeneratorStart.value_or(0))});
    return options;
}

class AnimationSaveTest : public PanelTest {
protected:
    // A quick surface, so that the frames are drawn in moments.
    void SmallSurface()
    {
        panel->EditRov->setText("SIN(X)*COS(Y)+T");
        panel->EditSegmX->setText("14");
        panel->EditSegmY->setText("11");
        panel->EditRough->setText("40");
    }

    std::string Path(const QString& name) const { return QFile::encodeName(dir.filePath(name)).toStdString(); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // Waits for the save to end, the windows handling events meanwhile.
    bool WaitForSave(bool& written)
    {
        QSignalSpy ended(view->AnimationSaving, &TAnimationSaving::Ended);
        if (!view->AnimationSaving->Running() || !ended.wait(DrawingTimeoutMs)) return false;
        written = ended.front().front().toBool();
        return true;
    }

    // The panel's values as an animation of Motion at Width x Height.
    TOptionValues Animation(const TMotionOptions& motion, int width, int height) const
    {
        return AnimationValues(view->SizedSaveValues(), motion, width, height);
    }

    QTemporaryDir dir;
};

TEST_F(AnimationSaveTest, TheMenusSaveWritesTheBytesOfTheCommandLine)
{
    struct TCase {
        const char* Name;
        std::function<void(TAnimationDialog&)> Fill;
        std::vector<std::string> Options; // of the command line, besides the panel's
        QStringList Written;
    };
    const TCase cases[] = {
        {"turn.webp",
         [](TAnimationDialog& d) {
             d.Frames->setValue(6);
             d.Width->setValue(60);
             d.Height->setValue(50);
         },
         {"--frames", "6", "--turn", "360", "--size", "60x50"},
         {"turn.webp"}},
        {"vary.webp",
         [](TAnimationDialog& d) {
             d.Frames->setValue(4);
             d.Vary->setChecked(true);
             d.VaryName->setCurrentText("t");
             d.From->setText("-0,5");
             d.To->setText("1.5");
             d.Width->setValue(40);
             d.Height->setValue(40);
             d.Fps->setText("12");
             d.Lossless->setChecked(true);
         },
         {"--frames", "4", "--vary", "t=-0,5:1.5", "--size", "40x40", "--fps", "12", "--lossless"},
         {"vary.webp"}},
        {"f%02d.png",
         [](TAnimationDialog& d) {
             d.Frames->setValue(3);
             d.Degrees->setText("-90");
             d.Width->setValue(30);
             d.Height->setValue(20);
             d.Quality->setText("20"); // a frame file has no quality of its own, but its recipe keeps it
         },
         {"--frames", "3", "--turn", "-90", "--size", "30x20", "--quality", "20"},
         {"f00.png", "f01.png", "f02.png"}},
    };
    SmallSurface();
    StartAndWait();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& name : Files()) QFile::remove(dir.filePath(name));
        {
            files.Names << dir.filePath(c.Name);
            AnimationAnswers answers(c.Fill);
            view->Menu.SaveAnimation->trigger();
        }
        bool written = false;
        ASSERT_TRUE(WaitForSave(written));
        ASSERT_TRUE(written);
        EXPECT_EQ(Files(), c.Written); // no temporary left

        QTemporaryDir rendered;
        std::vector<std::string> arguments{"--render", QFile::encodeName(rendered.filePath(c.Name)).toStdString()};
        for (const std::vector<std::string>& part : {PanelOptions(view->SizedSaveValues()), c.Options})
            arguments.insert(arguments.end(), part.begin(), part.end());
        const TCommandRun run = RunVelmora(arguments);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        for (const QString& file : c.Written) {
            const std::string saved = ReadFile(Path(file));
            EXPECT_FALSE(saved.empty());
            EXPECT_TRUE(saved == ReadFile(QFile::encodeName(rendered.filePath(file)).toStdString()))
                << file.toStdString();
        }
    }
}

TEST_F(AnimationSaveTest, CancelMidWayLeavesNoFileAndTheWindowsDrawMeanwhileAndAfter)
{
    // Frame 0 is quick; frame 1 takes a power of two billion factors at every corner, until Cancel.
    panel->EditRov->setText("0.9999999^T+X");
    TMotionOptions motion;
    motion.Frames = 2;
    motion.Varies = {{TVariedValue::T, 0.0, 2147483647.0}};
    const TOptionValues slow = Animation(motion, 40, 40);
    SmallSurface();
    TAnimationSaving* saving = view->AnimationSaving;
    for (const QString name : {"slow.webp", "f%d.png"}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(saving->Begin(slow, dir.filePath(name)));
        EXPECT_TRUE(saving->Progress->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([saving] { return saving->Progress->value() == 1; }, DrawingTimeoutMs));
        EXPECT_EQ(saving->Progress->maximum(), 2);
        EXPECT_TRUE(saving->Progress->labelText().contains("1 of 2 frames"))
            << saving->Progress->labelText().toStdString();

        // The panel draws while frame 1 is being drawn.
        StartAndWait();
        EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
        ASSERT_TRUE(saving->Running());

        QSignalSpy ended(saving, &TAnimationSaving::Ended);
        QPushButton* cancel = saving->Progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        ASSERT_TRUE(ended.wait(DrawingTimeoutMs));
        EXPECT_FALSE(ended.front().front().toBool());
        EXPECT_FALSE(saving->Running());
        EXPECT_FALSE(saving->Progress->isVisible());
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    }

    // The panel draws, and a new save runs to its end.
    StartAndWait();
    motion.Varies.clear();
    motion.Turn = 90.0;
    ASSERT_TRUE(saving->Begin(Animation(motion, 40, 40), dir.filePath("again.webp")));
    bool written = false;
    ASSERT_TRUE(WaitForSave(written));
    EXPECT_TRUE(written);
    EXPECT_EQ(Files(), QStringList{"again.webp"});
}

TEST_F(AnimationSaveTest, AFailingFrameIsNamedInTheBoxAndNothingIsWritten)
{
    struct TCase {
        const char* Formula;
        TVary Vary;
        int Frames;
        QString Text;
        bool Meaning; // the English meaning below a message of the formula engine
    };
    const TCase cases[] = {
        {"SQRT(T-1)", {TVariedValue::T, 4.0, -4.0}, 5, QString::fromUtf8("Frame 2: Záporný argument odmocniny"), true},
        {"EXP(T*1000)", {TVariedValue::T, 0.0, 1.0}, 3, "Frame 2: Floating point overflow.", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Formula);
        panel->EditRov->setText(c.Formula);
        TMotionOptions motion;
        motion.Frames = c.Frames;
        motion.Varies = {c.Vary};
        for (const QString name : {"failing.webp", "f%d.png"}) {
            MessageBoxWatcher boxes;
            ASSERT_TRUE(view->AnimationSaving->Begin(Animation(motion, 30, 30), dir.filePath(name)));
            bool written = true;
            ASSERT_TRUE(WaitForSave(written));
            EXPECT_FALSE(written);
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().title, "Error");
            EXPECT_EQ(boxes.Last().text, c.Text);
            EXPECT_EQ(!boxes.Last().informative.isEmpty(), c.Meaning);
            EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
        }
    }
}

TEST_F(AnimationSaveTest, TheDialogRefusesWhatTheCommandLineRefusesInItsWords)
{
    TAnimationDialog dialog(view, 500, 500);
    TMotionOptions motion;
    TPictureSize size;
    ASSERT_FALSE(dialog.Read(motion, size));
    EXPECT_EQ(motion.Frames, 72);
    EXPECT_EQ(motion.Turn, 360.0);
    EXPECT_FALSE(motion.Fps); // the defaults are left unset, as a command without --fps and --quality has them
    EXPECT_FALSE(motion.Quality);
    EXPECT_EQ(size.Width, 500);

    struct TCase {
        std::function<void()> Change;
        std::function<std::optional<std::string>()> Expected;
    };
    double number = 0.0;
    std::vector<TVary> varies;
    const TCase cases[] = {
        {[&] { dialog.Degrees->setText("x"); }, [&] { return ReadTurnValue("x", number); }},
        {[&] { dialog.Vary->setChecked(true), dialog.From->setText("1:2"); },
         [&] { return ReadVaryValue("t=1:2:1", varies); }},
        {[&] { dialog.Fps->setText("0"); }, [&] { return ReadFpsValue("0", number); }},
        {[&] { dialog.Quality->setText("101"); }, [&] { return ReadQualityValue("101", number); }},
    };
    for (const TCase& c : cases) {
        dialog.Degrees->setText("360");
        dialog.Turn->setChecked(true);
        dialog.From->setText("0");
        dialog.Fps->setText("25");
        dialog.Quality->setText("75");
        c.Change();
        const std::optional<std::string> expected = c.Expected();
        ASSERT_TRUE(expected);
        EXPECT_EQ(dialog.Read(motion, size), expected);
    }
    // Lossless reads no quality.
    dialog.Lossless->setChecked(true);
    EXPECT_FALSE(dialog.Read(motion, size));
    EXPECT_TRUE(motion.Lossless);
}

TEST_F(AnimationSaveTest, ANameThatIsNoAnimationIsToldBeforeAnythingIsDrawn)
{
    MessageBoxWatcher boxes;
    TMotionOptions motion;
    motion.Frames = 2;
    for (const char* name : {"picture.png", "f%d%d.png", "f%d.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(view->AnimationSaving->Begin(Animation(motion, 30, 30), dir.filePath(name)));
        EXPECT_FALSE(view->AnimationSaving->Running());
    }
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_TRUE(Files().isEmpty());
}

} // namespace
