// The program's two windows in scenarios that end the process or could crash it, run by the GUI tests as child
// processes:  gui_drawing_scenarios NAME [OUT_DIR]
// Each scenario starts the drawing from the event loop, as a click would, and prints marks on standard output
// ("started" when it presses Start, "drawing ended: how" when the drawings are done) for the test to follow.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "drawing_scenarios.h"

namespace {

void Mark(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// A press and a release of the left button in the middle of the widget, queued like a fast clicker's.
void PostClick(QWidget* widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void PostKey(QWidget* widget, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Presses Start once the event loop runs; what follows is the scenario's.
void StartFromTheLoop(TControl_Panel& panel)
{
    QTimer::singleShot(0, &panel, [&panel] {
        Mark("started");
        panel.Start_Button->click();
    });
}

// Marks the end of every drawing and how it ended.
void MarkDrawingsEnded(TControl_Panel& panel)
{
    QObject::connect(&panel, &TControl_Panel::DrawingsSettled,
                     [&panel] { Mark("drawing ended: " + panel.View().Recipe.Ended); });
}

// Runs once, the first time finished rows of the drawing are on the screen.
template <typename Then>
void OnFirstRowsShown(TControl_Panel& panel, Then then)
{
    auto* connection = new QMetaObject::Connection;
    *connection = QObject::connect(&panel, &TControl_Panel::RowsShown, &panel, [connection, then] {
        QObject::disconnect(*connection);
        delete connection;
        then();
    });
}

// Rows that never end (no step in y) keep the first drawing going until the presses end it.
void DrawEndlessly(TControl_Panel& panel) { panel.EditBoundY2->setText(panel.EditBoundY1->text()); }

// 2000 presses of Start, each after a new formula, all due while the first drawing runs, which never ends by
// itself; the first press gives the rows an end again. Drawings nested in one another for them would need some
// 14 MB of stack; the scenario allows itself 1 MB. Once the drawings are done, writes the picture's bytes and
// the view window's screen to OUT_DIR and prints the generator's value as the last drawing began.
int QueuedStarts(TControl_Panel& panel, const std::string& outDir)
{
    rlimit stack;
    getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_STACK, &stack);

    panel.EditSegmX->setText(QString::fromUtf8(QueuedStartSegments));
    panel.EditSegmY->setText(QString::fromUtf8(QueuedStartSegments));
    const QString bound = panel.EditBoundY2->text();
    DrawEndlessly(panel);
    OnFirstRowsShown(panel, [&panel, bound] {
        for (int press = 0; press < QueuedStartCount; ++press) {
            QMetaObject::invokeMethod(
                &panel,
                [&panel, press, bound] {
                    panel.EditRov->setText(QString::fromStdString(QueuedStartFormula(press)));
                    panel.EditBoundY2->setText(bound);
                    panel.Start_Button->click();
                },
                Qt::QueuedConnection);
        }
    });
    QObject::connect(&panel, &TControl_Panel::DrawingsSettled, [&panel, outDir] {
        const TDraw3DWindow& view = panel.View();
        const TPicture& picture = view.State.Picture;
        std::ofstream(outDir + "/picture.bgr", std::ios::binary)
            .write(reinterpret_cast<const char*>(picture.Bytes.data()),
                   static_cast<std::streamsize>(picture.Bytes.size()));
        view.screen()->grabWindow(view.winId()).save(QString::fromStdString(outDir + "/screen.png"));
        Mark("generator " + std::to_string(view.Recipe.GeneratorStart));
        QApplication::exit(0);
    });
    StartFromTheLoop(panel);
    return QApplication::exec();
}

// A drawing that never ends and whose every evaluation takes some 20 s: a digit typed at 0.2 s reaches EditD,
// and Exit pressed at 0.5 s ends the program.
int ExitDuringALongEvaluation(TControl_Panel& panel)
{
    panel.EditRov->setText(QString::fromUtf8(LongEvaluationFormula));
    DrawEndlessly(panel);
    panel.EditD->end(false);
    QTimer::singleShot(200, &panel, [&panel] { PostKey(panel.EditD, Qt::Key_5, QStringLiteral("5")); });
    QTimer::singleShot(500, &panel, [&panel] {
        Mark("EditD " + panel.EditD->text().toStdString());
        Mark(panel.DrawingRuns() ? "drawing runs" : "no drawing");
        PostClick(panel.Exit_Button);
    });
    MarkDrawingsEnded(panel);
    StartFromTheLoop(panel);
    QApplication::exec();
    std::_Exit(5); // the loop ended: Exit did not end the program
}

// The view window's close box, or Ctrl+Q typed in the panel, 0.3 s into a drawing that never ends: in a grid of
// a million by a million cells, or in an evaluation of seconds. The drawing ends, and then the program.
int CloseDuringALongDrawing(TControl_Panel& panel, std::string_view kind)
{
    if (kind == "grid" || kind == "ctrl-q") {
        panel.EditSegmX->setText(QStringLiteral("1000000"));
        panel.EditSegmY->setText(QStringLiteral("1000000"));
    } else {
        panel.EditRov->setText(QString::fromUtf8(LongEvaluationFormula));
        DrawEndlessly(panel);
    }
    QTimer::singleShot(300, &panel, [&panel, kind] {
        Mark(panel.DrawingRuns() ? "closing" : "closing after the drawing");
        if (kind != "ctrl-q") {
            panel.View().windowHandle()->close();
            return;
        }
        panel.activateWindow();
        if (!QTest::qWaitForWindowActive(&panel)) Mark("the panel is not active");
        QTest::keyClick(&panel, Qt::Key_Q, Qt::ControlModifier);
    });
    MarkDrawingsEnded(panel);
    StartFromTheLoop(panel);
    const int status = QApplication::exec();
    Mark("loop ended");
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    TControl_Panel panel;
    panel.show();

    const std::string_view name = argc >= 2 ? argv[1] : "";
    if (name == "queued-starts" && argc >= 3) return QueuedStarts(panel, argv[2]);
    if (name == "exit-during-long-evaluation") return ExitDuringALongEvaluation(panel);
    if (name == "close-during-large-grid") return CloseDuringALongDrawing(panel, "grid");
    if (name == "close-during-long-evaluation") return CloseDuringALongDrawing(panel, "evaluation");
    if (name == "ctrl-q-during-large-grid") return CloseDuringALongDrawing(panel, "ctrl-q");
    std::fprintf(stderr, "usage: gui_drawing_scenarios queued-starts OUT_DIR | exit-during-long-evaluation | "
                         "close-during-large-grid | close-during-long-evaluation | ctrl-q-during-large-grid\n");
    return 64;
}
