// One drawing at a time, and windows that answer whatever the drawing does: presses of Start, Exit and the
// close box during long drawings, each in a child process (tests/gui/drawing_scenarios.cpp), so that a crash
// or a program that never ends fails the test instead of the test runner.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include "app/panel/read_parameters.h"
#include "app/draw/surface_sweep.h"
#include "drawing_scenarios.h"
#include "raster/random.h"
#include "tests/build_paths.h"

namespace {

class Scenario {
public:
    explicit Scenario(const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(GuiDrawingScenarios, arguments);
    }
    ~Scenario()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Waits for a line that starts with the mark; the line, or nothing when the process ended or the time ran out.
    std::optional<std::string> WaitForMark(const std::string& mark, int milliseconds = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (process_.canReadLine()) {
                std::string line = process_.readLine().trimmed().toStdString();
                lines_ += line + "\n";
                if (line.rfind(mark, 0) == 0) return line;
            }
            const int left = milliseconds - static_cast<int>(waited.elapsed());
            if (left <= 0 || !process_.waitForReadyRead(left)) return std::nullopt;
        }
    }

    // Whether the process ended within the time, by itself, with this exit code.
    bool EndsWithin(int milliseconds, int exitCode)
    {
        if (!process_.waitForFinished(milliseconds)) return false;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == exitCode;
    }

    std::string Output()
    {
        lines_ += process_.readAllStandardOutput().toStdString();
        return lines_ + process_.readAllStandardError().toStdString();
    }

private:
    QProcess process_;
    std::string lines_;
};

// The panel's initial texts with another formula and grid, drawn headless from the generator value given.
TPicture HeadlessDrawing(const std::string& formula, const char* segments, uint32_t generator)
{
    TPanelTexts texts;
    texts[PanelField::Rov] = formula;
    texts[PanelField::SegmX] = segments;
    texts[PanelField::SegmY] = segments;
    TDraw3D draw;
    draw.PrepareImage(500, 500);
    TFunctionLimits limits;
    TSweepParams params;
    EXPECT_FALSE(ReadParameters(texts, draw, limits, params));
    TSweepOptions options;
    options.Generator = &generator;
    EXPECT_EQ(DrawSurface(draw, limits, params, options).End, TSweepEnd::Finished);
    return draw.Picture;
}

// Long enough for any scenario on a loaded machine; reached only when the program does not end.
constexpr int ScenarioTimeoutMs = 60000;

TEST(OneDrawingAtATime, TwoThousandStartsDuringADrawingEndInOneDrawingOfTheLastTexts)
{
    QTemporaryDir dir;
    Scenario child({"queued-starts", dir.path()});
    const std::optional<std::string> generator = child.WaitForMark("generator ", ScenarioTimeoutMs);
    ASSERT_TRUE(generator) << child.Output();
    ASSERT_TRUE(child.EndsWithin(ScenarioTimeoutMs, 0)) << child.Output();

    // The drawing that ended for the presses has moved the generator on; the last one went on from there.
    const uint32_t lastDrawingBegan = static_cast<uint32_t>(std::stoul(generator->substr(std::strlen("generator "))));
    EXPECT_NE(lastDrawingBegan, 0u);
    const TPicture expected =
        HeadlessDrawing(QueuedStartFormula(QueuedStartCount - 1), QueuedStartSegments, lastDrawingBegan);

    QFile bytes(dir.filePath("picture.bgr"));
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray drawn = bytes.readAll();
    ASSERT_EQ(static_cast<size_t>(drawn.size()), expected.Bytes.size());
    EXPECT_EQ(std::memcmp(drawn.data(), expected.Bytes.data(), expected.Bytes.size()), 0);

    // The screen shows it: picture pixel (x, y) at (x + 1, y + 1) of the view window, behind the panel's bevel.
    const QImage screen(dir.filePath("screen.png"));
    ASSERT_EQ(screen.size(), QSize(500, 500));
    int differing = 0;
    for (int y = 0; y < 499; ++y)
        for (int x = 0; x < 499; ++x) {
            const uint8_t* p = expected.Row(y) + 3 * x;
            differing += screen.pixel(x + 1, y + 1) != qRgb(p[2], p[1], p[0]);
        }
    EXPECT_EQ(differing, 0);
}

// The drawings of these scenarios never end by themselves: a program that ends at all was ended by Exit or the
// close box, and a generous time only keeps a program that does not end from holding up the tests.
TEST(OneDrawingAtATime, ExitDuringALongEvaluationEndsTheProgramAtOnce)
{
    Scenario child({"exit-during-long-evaluation"});
    ASSERT_TRUE(child.WaitForMark("started", ScenarioTimeoutMs));
    // Exit is pressed 0.5 s after Start, in the middle of the first cell's first evaluation.
    EXPECT_TRUE(child.EndsWithin(ScenarioTimeoutMs, 0)) << child.Output();
    const std::string output = child.Output();
    EXPECT_NE(output.find("EditD 75\ndrawing runs\n"), std::string::npos) << output; // "7" and the typed "5"
    EXPECT_EQ(output.find("drawing ended"), std::string::npos) << output; // Exit did not wait for it
}

TEST(OneDrawingAtATime, ClosingTheViewWindowDuringAnEndlessDrawingEndsItAndThenTheProgram)
{
    for (const char* scenario :
         {"close-during-large-grid", "close-during-long-evaluation", "ctrl-q-during-large-grid"}) {
        SCOPED_TRACE(scenario);
        Scenario child({scenario});
        ASSERT_TRUE(child.WaitForMark("closing", ScenarioTimeoutMs)) << child.Output();
        EXPECT_TRUE(child.EndsWithin(ScenarioTimeoutMs, 0)) << child.Output();
        // The drawing ended first, then the event loop, and the program with it.
        EXPECT_NE(child.Output().find("closing\ndrawing ended: ended by a newer Start\nloop ended\n"), std::string::npos)
            << child.Output();
    }
}

} // namespace
