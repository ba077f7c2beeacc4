// The view window's own ways of working the drawing: its context menu with the drawing options, Fit, Copy, and
// turning the surface with the mouse and the wheel.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <array>

#include "app/panel/fit_panel.h"
#include "base/float_faults.h"
#include "headless_drawing.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"
#include "tests/picture_probe.h"
#include "view_screen_probe.h"

namespace {

// Drives the view window with made-up mouse, wheel, key and menu events and checks that the
// panel's edits, the menu's options and the picture agree afterwards. A gesture changes the
// panel's texts and starts a drawing from them, WaitForDrawings lets it end, and the picture is
// compared with HeadlessDrawing given the same texts, options and generator value. The generator
// moves on as drawings run, so its value is read before the event that draws, or taken from
// view->Recipe. Where the screen itself matters, ScreenOfView and PixelsShownWrongly tell what was
// painted, not what memory holds.
constexpr TBgr White{255, 255, 255};

// The options as free view, far cells first, holes.
std::array<bool, 3> On(const TDrawingOptions& options)
{
    return {options.FreeView, options.FarFirst, options.SkipUndefined};
}

// Same order as On(): the menu test sets expected[i] for checkItems[i], so the two orders have to
// stay in step.
constexpr std::array<bool, 3> AllOff{false, false, false};

// The event needs the point twice, within the image control and on the global screen. sendEvent
// delivers it before returning, so the caller can look at the menu at once.
void RightClick(TDraw3DWindow* view, QPoint at)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->Image->mapToGlobal(at));
    QApplication::sendEvent(view->Image, &click);
}

// Turns the wheel over the middle of the 500 x 500 picture. The angle is in Qt's unit: 120 eighths
// are 15 degrees, one notch of a common wheel, positive away from the user. The empty pixel delta
// leaves the angle as the only measure of the turn.
void Wheel(QWidget* widget, int eighthsOfADegree, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(250, 250);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, eighthsOfADegree), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(PanelTest, ARightClickOpensTheMenuAndEachOptionTogglesAlone)
{
    RightClick(view, QPoint(200, 150));
    QMenu* menu = view->Menu.Menu;
    ASSERT_TRUE(menu->isVisible());
    QStringList items;
    // Text and shortcut are joined by a bar, so an item without a shortcut ends in the bar.
    // toString gives the portable form, which keeps "Ctrl+S" the same on each platform.
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text() + "|" + action->shortcut().toString();
    EXPECT_EQ(items, QStringList({"Free view|", "Far cells first|", "Holes where the formula has no value|",
                                  "Relaxed formula syntax|", "Axes and numbers|", "Graph style|",
                                  "Picture follows the window|", "Palette|", "Ambient light|", "Contour lines|",
                                  "Save picture at size…|", "Save animation…|", "Fit picture window|F", "Save picture…|Ctrl+S",
                                  "Export mesh…|", "Copy picture|Ctrl+C", "Open recipe…|Ctrl+O", "Open data…|",
                                  "Close data|", "Help|F1",
                                  "Quit|Ctrl+Q"}));
    menu->close();

    EXPECT_EQ(On(view->Menu.Options()), AllOff);
    QAction* const checkItems[] = {view->Menu.FreeView, view->Menu.FarFirst, view->Menu.SkipUndefined};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(checkItems[i]->text().toStdString());
        // On and then off again: each item leaves the options as it found them, so the next item
        // also starts from AllOff.
        for (const bool checked : {true, false}) {
            RightClick(view, QPoint(200, 150));
            ASSERT_TRUE(menu->isVisible());
            // The click goes to the item's place in the open menu, as a user's would, instead of
            // through trigger(). The menu has to be visible first, and the click closes it, hence
            // the fresh right click in each round.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(checkItems[i]).center());
            EXPECT_FALSE(menu->isVisible());
            std::array<bool, 3> expected = AllOff;
            expected[i] = checked;
            EXPECT_EQ(On(view->Menu.Options()), expected);
        }
    }
}

// Each item draws the picture on the screen again at once, with its option.
TEST_F(PanelTest, EachOptionRedrawsThePictureAtOnce)
{
    struct OptionCase {
        // A pointer to member, because the table names the item without needing the window;
        // view->Menu.*item finds the action later.
        QAction* TViewMenu::*item;
        std::vector<std::pair<PanelField, const char*>> texts;
    };
    // Each case has texts for which its option matters. For the last, the corner (1.5, 1.5) gives
    // 1 - 2.25 - 2.25 = -3.5 under the root, so the formula has no value there.
    const OptionCase cases[] = {
        {&TViewMenu::FarFirst, {{PanelField::Alfa, "200"}}}, // the far rim behind the near funnel
        {&TViewMenu::FreeView, {{PanelField::Alfa, "90"}}},  // a quarter turn, where the plain set-up fails
        {&TViewMenu::SkipUndefined,
         {{PanelField::Rov, "SQRT(1-X^2-Y^2)"},
          {PanelField::BoundX1, "-1.5"},
          {PanelField::BoundX2, "1.5"},
          {PanelField::BoundY1, "-1.5"},
          {PanelField::BoundY2, "1.5"}}},
    };
    MessageBoxWatcher boxes;
    StartAndWait(); // a picture on the screen
    for (const OptionCase& option : cases) {
        QAction* item = view->Menu.*option.item;
        SCOPED_TRACE(item->text().toStdString());
        TPanelTexts texts;
        for (const auto& [field, text] : option.texts) texts[field] = text;
        panel->SetTexts(texts);
        // Clears what the case before switched on, so that the trigger below turns on one option
        // alone.
        view->Menu.SetOptions({});
        // Read before the trigger: the drawing moves the generator on, and the headless one has to
        // begin from the same value.
        const uint32_t generator = panel->Generator();
        item->trigger();
        EXPECT_TRUE(panel->DrawingRuns());
        WaitForDrawings();
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(texts, view->Menu.Options(), generator)));
    }
}

TEST_F(PanelTest, FitSetsThePictureWindowToTheSurfaceAndDraws)
{
    panel->EditBoundX1->setText("-6");
    panel->EditBoundX2->setText("6");
    panel->EditAlfa->setText("0");
    view->Menu.FreeView->trigger();
    TPanelTexts fitted = panel->Texts();
    // Works out the expected window beforehand with the function for fitting, which changes the
    // texts in place and returns something only on failure. It has to run after the edits and the
    // free view are set, since it takes both.
    ASSERT_FALSE(FitPanelWindow(fitted, view->Menu.Options(), 500, 500));
    // Guards the test against passing for nothing: the fit has to move the window away from its
    // initial left edge.
    ASSERT_NE(fitted[PanelField::X1], "-3.5");

    MessageBoxWatcher boxes;
    view->activateWindow();
    // Shortcuts of a window work only while it is active, so the key has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_F);
    WaitForDrawings();
    EXPECT_EQ(boxes.Count(), 0);
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
        EXPECT_EQ(panel->Edit(field)->text().toStdString(), fitted[field]) << static_cast<int>(field);
    // The generator value is 0 here, so the fit's drawing has to be the one that begins from 0.
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(fitted, view->Menu.Options(), 0)));
}

TEST_F(PanelTest, FitWithoutAValueAnywhereShowsWhyAndChangesNothing)
{
    // The root's argument is at most -1, reached at X = 0, so no point of the surface has a value.
    panel->EditRov->setText("SQRT(-1-X^2)");
    const TPanelTexts before = panel->Texts();
    MessageBoxWatcher boxes;
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_F);
    WaitForDrawings();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Error");
    EXPECT_EQ(boxes.Last().text, NothingToFitText);
    EXPECT_EQ(panel->Texts().Texts, before.Texts);
    // Besides the texts, the picture has to be untouched: it is still white in each pixel.
    EXPECT_TRUE(PictureIsAll(view->State.Picture, White));
}

TEST_F(PanelTest, CopyPutsTheWholePictureOnTheClipboard)
{
    StartAndWait();
    // Emptied first, so that an image left by something else cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(PixelsDiffering(QGuiApplication::clipboard()->image(), view->State.Picture), 0);
}

// Half a degree goes with each pixel from the press, starting at Alfa 20 and Beta 30. At (140,
// 120) that is 20 - 40/2 = 0 and 30 + 20/2 = 40. At (200, 300) Alfa is 20 - 50 = -30, shown as
// 330, and Beta would be 130 but is held at 90. The steps count from the press, not from each
// other, so their order doesn't change the angles.
TEST_F(PanelTest, DraggingTurnsTheSurfaceThroughEveryAngle)
{
    struct DragStep {
        QPoint to; // the press was at (100, 100)
        const char* alfa;
        const char* beta;
    };
    const DragStep steps[] = {
        {{140, 120}, "0", "40"},                               // Alfa 0: the plain set-up divides by zero
        {{60, 40}, "40", "0"},                                 // Beta 0
        {{-40, 100}, "90", "30"},                              // a quarter turn
        {{101, 100}, "19.5", "30"}, {{200, 300}, "330", "90"}, // through 0 to the other side; Beta stops at 90
    };
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    // A copy, since the window goes on drawing into its own picture; each step has to give a
    // picture unlike the one before.
    TPicture before = view->State.Picture;
    for (const DragStep& step : steps) {
        SCOPED_TRACE(step.alfa);
        QTest::mouseMove(view->Image, step.to);
        WaitForDrawings();
        EXPECT_EQ(panel->EditAlfa->text(), step.alfa);
        EXPECT_EQ(panel->EditBeta->text(), step.beta);
        // The first move switches on free view and far cells first, which let the surface be drawn
        // at any angle; holes stay off.
        EXPECT_EQ(On(view->Menu.Options()), (std::array<bool, 3>{true, true, false}));
        // The picture on the screen is the drawing of the texts the panel shows.
        EXPECT_EQ(view->Recipe.Texts.Texts, panel->Texts().Texts);
        EXPECT_EQ(view->Recipe.Ended, "finished");
        EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
        EXPECT_FALSE(SamePicture(view->State.Picture, before));
        before = view->State.Picture;
    }
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(boxes.Count(), 0);
    // The first step's angles drawn without the free view raise a fault, which shows that the
    // switched-on option is what made that step work.
    TPanelTexts firstStep;
    firstStep[PanelField::Alfa] = "0";
    firstStep[PanelField::Beta] = "40";
    EXPECT_THROW(HeadlessDrawing(firstStep, {}, 0), FloatFault); // without the free view

    // The options stay as the user sets them after the first drag.
    view->Menu.SetOptions({});
    // Back to the initial texts, so that ten pixels to the left give 20 + 5 = 25.
    panel->SetTexts(TPanelTexts());
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(90, 100));
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(90, 100));
    WaitForDrawings();
    EXPECT_EQ(panel->EditAlfa->text(), "25");
    EXPECT_EQ(On(view->Menu.Options()), AllOff);
}

TEST_F(PanelTest, WhileDraggingTheScreenShowsOnlyFinishedPictures)
{
    StartAndWait();
    const TPicture finished = view->State.Picture;
    ASSERT_EQ(PixelsShownWrongly(ScreenOfView(view), finished), 0);

    // The drag's drawing is slow enough for its rows to come one at a time; none of them reaches the screen.
    panel->EditSegmX->setText("300");
    panel->EditSegmY->setText("300");
    // Counts the signals for rows shown from here on. The first drawing has already ended, so the
    // drag's drawings alone can raise the count, which has to stay 0.
    QSignalSpy rowsShown(panel, &TControl_Panel::RowsShown);
    int repaintsWhileDrawing = 0, wrongWhileDrawing = 0;
    QTimer look;
    // Runs from the event loop while WaitForDrawings waits, about each millisecond. It counts the
    // looks taken while a drawing ran and those that found anything but the finished picture. A
    // screen of another size gives -1, which counts as wrong too.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!panel->DrawingRuns()) return;
        ++repaintsWhileDrawing;
        wrongWhileDrawing += PixelsShownWrongly(ScreenOfView(view), finished) != 0;
    });
    look.start(1);
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(130, 100));
    EXPECT_TRUE(panel->DrawingRuns());
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), finished), 0);
    WaitForDrawings();
    look.stop();
    EXPECT_EQ(rowsShown.count(), 0);
    EXPECT_EQ(wrongWhileDrawing, 0) << "of " << repaintsWhileDrawing;
    // The drag goes on, and its drawing has finished: the screen shows it.
    EXPECT_TRUE(view->Image->Held());
    EXPECT_EQ(view->Recipe.Ended, "finished");
    EXPECT_FALSE(SamePicture(view->State.Picture, finished));
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);

    // Released, the whole grid follows the coarser picture of the drag, which stays on the screen meanwhile.
    const TPicture preview = view->State.Picture;
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(130, 100));
    // Held() outlasts the button: it stays true until the drawing started by the release has
    // ended, and the screen keeps the preview until then.
    EXPECT_TRUE(view->Image->Held());
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), preview), 0);
    WaitForDrawings();
    EXPECT_FALSE(view->Image->Held());
    EXPECT_EQ(view->Recipe.Texts[PanelField::SegmX], "300");
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);
}

TEST_F(PanelTest, AMoveDuringADragsDrawingLetsItFinishThenDrawsTheNewest)
{
    // Long enough that the first drawing cannot be given up for a newer move, which would change
    // the generator value the second one starts from.
    panel->GestureDrawingGrace = std::chrono::hours(1); // however slowly the machine draws
    const uint32_t generator = panel->Generator();
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    // Three moves with no wait between them: the first starts a drawing at Alfa 19.5, the second
    // (15) is replaced while it waits, and the third (10) is drawn next.
    QTest::mouseMove(view->Image, QPoint(101, 100));
    QTest::mouseMove(view->Image, QPoint(110, 100));
    QTest::mouseMove(view->Image, QPoint(120, 100));
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(120, 100));
    EXPECT_TRUE(view->Image->Held()); // the drag is over, its drawings are not
    WaitForDrawings();

    // The drawing for the first move finished, and the one for the newest move went on from its generator value.
    TPanelTexts first = view->Recipe.Texts; // the picture window the drag's first move set
    first[PanelField::Alfa] = "19.5";
    first[PanelField::Beta] = "30";
    uint32_t afterFirst = generator;
    // Changes afterFirst to the generator's value after that drawing. The match with
    // GeneratorStart below shows that no drawing at Alfa 15 came in between.
    HeadlessDrawingGoingOn(first, {true, true, false}, afterFirst);
    EXPECT_EQ(view->Recipe.Texts[PanelField::Alfa], "10");
    EXPECT_EQ(view->Recipe.GeneratorStart, afterFirst);
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
    EXPECT_FALSE(view->Image->Held());
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);
}

TEST_F(PanelTest, ADragDuringADrawingThatNeverEndsReplacesItAfterItsGrace)
{
    panel->EditBoundY1->setText("2"); // the same row again and again
    panel->Start_Button->click();
    // Makes sure that the endless drawing is under way before the text changes and the drag
    // begins.
    WaitForRowsShown();
    // Set back before the drag, whose drawing takes the panel's texts and has to be able to end.
    panel->EditBoundY1->setText("-2");
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(110, 100));
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(110, 100));
    WaitForDrawings();
    EXPECT_EQ(view->Recipe.Texts[PanelField::Alfa], "15");
    EXPECT_EQ(view->Recipe.Ended, "finished");
    EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(view->Recipe)));
    EXPECT_FALSE(view->Image->Held());
    EXPECT_EQ(PixelsShownWrongly(ScreenOfView(view), view->State.Picture), 0);
}

TEST_F(PanelTest, ShiftAndTheWheelMoveTheEyeAndDraw)
{
    struct WheelTurn {
        int eighths;
        const char* distance;
        bool draws;
    };
    // A notch divides or multiplies the distance by 1.1: 7 / 1.1 = 6.36, then 6.36 x 1.1 x 1.1 =
    // 7.70. The two halves of 60 add up to one notch, so only the second moves the eye: 7.70 / 1.1
    // = 7.00.
    const WheelTurn turns[] = {
        {120, "6.36", true},  // a notch away from the user: 10 % closer
        {-240, "7.70", true}, // two notches back
        {60, "7.70", false},  // half a notch of a fine wheel: not yet
        {60, "7.00", true},
    };
    MessageBoxWatcher boxes;
    for (const WheelTurn& turn : turns) {
        SCOPED_TRACE(turn.distance);
        const uint32_t generator = panel->Generator();
        Wheel(view->Image, turn.eighths, Qt::ShiftModifier);
        WaitForDrawings();
        EXPECT_EQ(panel->EditD->text(), turn.distance);
        EXPECT_EQ(panel->EditX1->text(), "-3.5"); // the picture window stays
        // The generator tells whether a drawing ran: it moves on with one and stays put for the
        // half notch.
        EXPECT_EQ(panel->Generator() != generator, turn.draws);
        if (turn.draws) {
            EXPECT_TRUE(SamePicture(view->State.Picture, HeadlessDrawing(panel->Texts(), {}, generator)));
        }
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(PanelTest, AGestureOnATextThatIsNotANumberDoesNothing)
{
    // The letter O, not a zero. Each gesture meets one bad text: the drag Alfa, Shift and the
    // wheel D, the plain wheel X2.
    panel->EditAlfa->setText("2O");
    panel->EditD->setText("7q");
    panel->EditX2->setText("3.5x");
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(150, 150));
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(150, 150));
    Wheel(view->Image, 120, Qt::ShiftModifier);
    Wheel(view->Image, 120);
    WaitForDrawings();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(panel->EditAlfa->text(), "2O");
    // Beta was a good number and the drag went 50 pixels down, yet it stays: one bad angle stops
    // the whole gesture. X1 likewise stays beside a bad X2.
    EXPECT_EQ(panel->EditBeta->text(), "30");
    EXPECT_EQ(panel->EditD->text(), "7q");
    EXPECT_EQ(panel->EditX1->text(), "-3.5");
    EXPECT_EQ(panel->EditX2->text(), "3.5x");
    EXPECT_EQ(On(view->Menu.Options()), AllOff);
    EXPECT_TRUE(PictureIsAll(view->State.Picture, White));
}

TEST_F(PanelTest, ABoxDuringADragEndsTheDrag)
{
    panel->EditRov->setText("X+*Y");
    MessageBoxWatcher boxes;
    QTest::mousePress(view->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view->Image, QPoint(110, 100));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, DrawingTimeoutMs); // the box of the first move's drawing
    // Moves with the button still down after the box. Were they followed, Alfa would leave 15 and
    // the bad formula would bring up a second box.
    for (int x = 120; x <= 150; x += 10) QTest::mouseMove(view->Image, QPoint(x, 100));
    QTest::mouseRelease(view->Image, Qt::LeftButton, {}, QPoint(150, 100));
    WaitForDrawings();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Chybny vyraz");
    EXPECT_EQ(panel->EditAlfa->text(), "15"); // the first move's
    EXPECT_FALSE(view->Image->Held());
}

} // namespace
