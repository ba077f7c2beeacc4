// The two windows as the user first sees them, and the panel's behaviour before any drawing.

#include <QFontInfo>

#include "base/float_faults.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"

namespace {

// Sizes are those of the area inside the frame, while positions are those of the frame itself, so
// the two can't be added up to find where a window ends.
TEST_F(PanelTest, WindowsStandWhereTheyBelong)
{
    EXPECT_EQ(view->windowTitle(), "z=f(x,y) - Velmora");
    EXPECT_EQ(view->size(), QSize(500, 500)); // the client area
    EXPECT_EQ(view->pos(), QPoint(400, 50));  // the frame's corner
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->Panel->geometry(), QRect(0, 0, 500, 500));
    EXPECT_EQ(view->Image->geometry(), QRect(1, 1, 500, 500)); // last column and row hidden by the panel

    EXPECT_EQ(panel->windowTitle(), "Control Panel");
    // The program's icon, which the window manager shows on both frames (_NET_WM_ICON).
    for (QWidget* window : {static_cast<QWidget*>(view), static_cast<QWidget*>(panel)})
        EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(256, 256)));
    EXPECT_EQ(panel->pos(), QPoint(25, 49));
    // A control reaching over the panel's edge would be cut off; the object name tells which one
    // it is.
    for (QWidget* child : panel->findChildren<QWidget*>())
        EXPECT_TRUE(panel->rect().contains(child->geometry())) << child->objectName().toStdString();
    EXPECT_EQ(panel->Start_Button->geometry(), QRect(276, 178, 40, 20));
    EXPECT_EQ(panel->EditRov->geometry(), QRect(59, 7, 241, 21));
    EXPECT_EQ(panel->CheckDisp->geometry(), QRect(184, 136, 135, 17));
    // pixelSize() gives -1 for a font set in points, so these checks also hold the fonts to
    // pixels, which the fixed places of the controls need.
    EXPECT_EQ(panel->findChild<QLabel*>("StaticText12")->font().pixelSize(), 13);
    EXPECT_EQ(panel->findChild<QLabel*>("StaticText5")->font().pixelSize(), 15);
    EXPECT_EQ(panel->EditX1->font().pixelSize(), 10);
}

// The upper edge starts as the text 2.25, although the other edges give -4 + (3 - (-3.5)) = 2.50.
// It stays so until it is first worked out, and several tests below tell by it whether that has
// happened.
TEST_F(PanelTest, StartsWithTheInitialTextsAndAWhitePicture)
{
    const std::pair<QLineEdit*, const char*> texts[] = {
        {panel->EditRov, "-4*exp(-x^2-y^2)"},
        {panel->EditAlfa, "20"},
        {panel->EditBeta, "30"},
        {panel->EditD, "7"},
        {panel->EditX1, "-3.5"},
        {panel->EditX2, "3"},
        {panel->EditY1, "-4"},
        {panel->EditY2, "2.25"},
        {panel->EditSegmX, "30"},
        {panel->EditSegmY, "30"},
        {panel->EditRough, "20"},
        {panel->EditBoundX1, "-2"},
        {panel->EditBoundX2, "2"},
        {panel->EditBoundY1, "-2"},
        {panel->EditBoundY2, "2"},
        {panel->EditAlfaLight, "60"},
        {panel->EditBetaLight, "30"},
    };
    for (const auto& [edit, text] : texts) EXPECT_EQ(edit->text(), text);
    EXPECT_FALSE(panel->EditY2->isEnabled());
    EXPECT_FALSE(panel->CheckDisp->isChecked());
    EXPECT_EQ(panel->CheckDisp->text(), "Color Dispersion");
    // Right to left puts the box to the right of its text.
    EXPECT_EQ(panel->CheckDisp->layoutDirection(), Qt::RightToLeft);

    const TDraw3D& state = view->State;
    // Zeros, because showing the panel does not yet read its texts into the drawing state.
    EXPECT_EQ(state.WinX1, 0.0);
    EXPECT_EQ(state.WinY2, 0.0);
    EXPECT_EQ(state.StepX, 0.0);
    const QImage shown = view->Image->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(250, 250), QColor(Qt::white));
}

// The twenty presses begin and end at Start, so they go round the whole circle. EditY2 is not in
// it: it is disabled, and Tab passes over disabled controls.
TEST_F(PanelTest, TabVisitsTheControlsInTheirOrder)
{
    // Without an active window there is no application-wide focus widget to send the keys to.
    ActivatePanel();
    panel->Start_Button->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> expected = {
        panel->EditX1,      panel->EditX2,        panel->EditY1,        panel->Exit_Button, panel->EditBoundX1,
        panel->EditBoundX2, panel->EditBoundY1,   panel->EditBoundY2,   panel->EditRov,     panel->EditAlfa,
        panel->EditBeta,    panel->EditD,         panel->EditSegmX,     panel->EditSegmY,   panel->EditRough,
        panel->CheckDisp,   panel->EditAlfaLight, panel->EditBetaLight, panel->CheckGraph,  panel->Start_Button,
    };
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Stops at the first wrong control, since each later press starts from the one that has
        // the focus.
        ASSERT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// The upper edge is the lower one plus the width, y1 + (x2 - x1), worked out when certain edits
// lose the focus and not when their text changes.
TEST_F(PanelTest, LeavingAnEditOfThePictureWindowSetsItsUpperEdge)
{
    ActivatePanel();
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    panel->EditX2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(panel->EditY2->text(), "2.50");
    EXPECT_EQ(view->State.WinY2, 2.5);

    panel->EditX1->setText("0");
    panel->EditX2->setText("6.125");
    panel->EditD->setFocus(Qt::TabFocusReason); // leaving EditX2
    // -4 + (6.125 - 0) = 2.125, an exact half at two decimals, which goes up to 2.13.
    EXPECT_EQ(panel->EditY2->text(), "2.13");

    panel->EditX2->setText("1");
    panel->EditSegmX->setFocus(Qt::TabFocusReason); // leaving EditD: no effect
    // The new x2 already stands in its edit, but EditD doesn't trigger the calculation, so the old
    // result remains.
    EXPECT_EQ(panel->EditY2->text(), "2.13");
    panel->EditBoundX1->setFocus(Qt::TabFocusReason);
    panel->EditRov->setFocus(Qt::TabFocusReason); // leaving EditBoundX1
    // EditBoundX1 does trigger it, though its own value plays no part: -4 + (1 - 0) = -3.
    EXPECT_EQ(panel->EditY2->text(), "-3.00");
}

// The edit loses the keyboard here too, but the user hasn't moved on to another control. Counted
// as leaving, it would turn 2.25 into 2.50.
TEST_F(PanelTest, SwitchingWindowsDoesNotCountAsLeavingTheEdit)
{
    ActivatePanel();
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    EXPECT_EQ(panel->EditY2->text(), "2.25");
}

// Reading just the leading -3.5 would give 2.50, so the unchanged 2.25 shows that the whole text
// has to be a number.
TEST_F(PanelTest, AnEditThatIsNotANumberLeavesEditY2)
{
    ActivatePanel();
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    panel->EditX1->setText("-3.5q");
    panel->EditX2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(panel->EditY2->text(), "2.25");
}

// The text is well formed but too large for a double, which ends near 1.8e308. It is therefore a
// fault with a box, and the edit keeps its old text because no result was reached.
TEST_F(PanelTest, AFaultInSetY2IsShownAndEditY2Stays)
{
    ActivatePanel();
    MessageBoxWatcher boxes;
    panel->EditX1->setFocus(Qt::MouseFocusReason);
    panel->EditX1->setText("-1e400");
    panel->EditX2->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().title, "Velmora");
    EXPECT_EQ(boxes.Last().text, "Floating point overflow.");
    EXPECT_EQ(boxes.Last().icon, QMessageBox::Critical);
    EXPECT_EQ(panel->EditY2->text(), "2.25");
}

// The panel object lives on behind the closed window, so the program and the view window go on.
TEST_F(PanelTest, ClosingThePanelOnlyHidesIt)
{
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(view->isVisible());
}

TEST_F(PanelTest, MinimisingTheViewWindowMinimisesThePanel)
{
    view->showMinimized();
    EXPECT_TRUE(panel->isMinimized());
    view->showNormal();
    EXPECT_FALSE(panel->isMinimized());
}

// The click itself has to end the process: no event loop runs here, and a click that returned
// would fail the test. The empty pattern accepts whatever is written to the error output.
TEST_F(PanelTest, ExitEndsTheProgramWithCodeZero)
{
    EXPECT_EXIT(panel->Exit_Button->click(), ::testing::ExitedWithCode(0), "");
}

} // namespace
