// What a newcomer finds in the windows besides the Parts' controls: Enter in an edit draws, F1 explains, the panel's
// bottom line tells what the drawing does, the edits carry tips, and the boxes say their Czech texts in English too.

#include <QLabel>

#include "app/draw/surface_sweep.h"
#include "message_box_watcher.h"
#include "panel_fixture.h"

namespace {

std::string Status(const TControl_Panel* panel) { return panel->StatusLine->text().toStdString(); }

TEST_F(PanelTest, EnterInAnyEditStartsADrawing)
{
    ActivatePanel();
    panel->EditSegmX->setText("6");
    panel->EditSegmY->setText("6");
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        if (!edit->isEnabled()) continue; // EditY2 only shows the window's upper edge
        SCOPED_TRACE(edit->toolTip().toStdString());
        const uint32_t generator = panel->Generator();
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(panel->DrawingRuns());
        WaitForDrawings();
        EXPECT_EQ(view->Recipe.Ended, "finished");
        EXPECT_NE(panel->Generator(), generator);
        EXPECT_EQ(Status(panel), "Done: 7 rows, 49 cells"); // the rows go on while a row starts within the limits
    }
}

TEST_F(PanelTest, EveryEditAndTheCheckBoxCarryATipInEnglish)
{
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        // Passes over labels, buttons and other children, so a tip is demanded of the edits and of
        // this one check box only.
        if (!qobject_cast<QLineEdit*>(control) && control != panel->CheckDisp) continue;
        const QString tip = control->toolTip();
        EXPECT_GT(tip.size(), 20) << control->objectName().toStdString();
        // Code units below 128 are plain ASCII, which rules out accented letters such as those in
        // the Czech box texts.
        for (const QChar c : tip) EXPECT_LT(c.unicode(), 128) << tip.toStdString();
    }
    EXPECT_TRUE(panel->EditRov->toolTip().contains("F1"));
    EXPECT_TRUE(panel->EditX1->toolTip().contains("not x of the function"));
}

TEST_F(PanelTest, F1OpensTheHelpFromEitherWindow)
{
    for (QWidget* window : {static_cast<QWidget*>(panel), static_cast<QWidget*>(view)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // A new watcher for each window starts counting from zero. It has to exist before the key
        // press, since the help box is modal and holds up the press until OK closes it.
        MessageBoxWatcher boxes;
        QTest::keyClick(window, Qt::Key_F1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().title, "Velmora Help");
        const QString& text = boxes.Last().text;
        for (const char* said : {"SQR", "<i>square</i>", "K, N, R, S and Z read 0", "--t", "drag to turn",
                                 "wheel zooms about the cursor", "Shift+wheel", "Fit picture window (F)", "Ctrl+Q"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said;
    }
    EXPECT_FALSE(panel->DrawingRuns());
}

TEST_F(PanelTest, TheStatusLineTellsTheRowsAndHowTheDrawingEnded)
{
    // Below the controls, inside the panel of the Parts' size; the picture keeps its 500 x 500.
    EXPECT_EQ(panel->StatusLine->geometry(), QRect(7, 234, 353, 18));
    EXPECT_TRUE(panel->StatusLine->isVisible());
    EXPECT_EQ(view->size(), QSize(500, 500));
    EXPECT_EQ(Status(panel), "Press Start or Enter to draw; F1 for help.");

    // 90000 cells keep the drawing busy long enough for the running text to be read below; a small
    // grid could be done before.
    panel->EditSegmX->setText("300");
    panel->EditSegmY->setText("300");
    panel->Start_Button->click();
    WaitForRowsShown();
    EXPECT_TRUE(Status(panel).starts_with("Drawing: ")) << Status(panel);
    EXPECT_TRUE(Status(panel).ends_with(" of 300")) << Status(panel);
    WaitForDrawings();
    EXPECT_EQ(Status(panel), "Done: 300 rows, 90000 cells");

    struct Ending {
        PanelField field;
        const char* text;
        const char* status;
    };
    // The cases fail at different stages: in evaluation, where X above 1 makes 1-X negative; in
    // reading the formula; in reading a number, which comes before any drawing and so says "Not
    // started"; and in the division by the segment count.
    const Ending endings[] = {
        {PanelField::Rov, "LN(1-X)", "Stopped: the logarithm of a number that is not positive"},
        {PanelField::Rov, "X+*Y", "Stopped: a character, name or parenthesis the formula language does not have"},
        {PanelField::D, "2x5", "Not started: not a number: Center Dist. \"2x5\""},
        {PanelField::SegmX, "0", "Stopped: Floating point division by zero"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.text);
        // Puts back the initial texts, so that the field set next is the only one that differs and
        // an earlier case's error cannot come first.
        panel->SetTexts(TPanelTexts());
        panel->Edit(ending.field)->setText(ending.text);
        MessageBoxWatcher boxes;
        StartAndWait();
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_EQ(Status(panel), ending.status);
    }
}

// The boxes keep the Parts' texts; their informative text says them in English.
TEST_F(PanelTest, TheBoxesAddTheEnglishMeaning)
{
    struct BoxCase {
        PanelField field;
        const char* text;
        const char* boxText;
        const char* meaning;
    };
    const BoxCase cases[] = {
        {PanelField::Rov, "LN(1-X)", "Nepřípustný argument logaritmu",
         "The logarithm of a number that is not positive."},
        {PanelField::Rov, "X+*Y", "Chybny vyraz",
         "A character, name or parenthesis the formula language does not have."},
        {PanelField::D, "2x5", "Chybne cislo: Center Dist. \"2x5\"", "Not a number: Center Dist. \"2x5\"."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.text);
        panel->SetTexts(TPanelTexts());
        panel->Edit(c.field)->setText(c.text);
        MessageBoxWatcher boxes;
        StartAndWait();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().title, "Error");
        EXPECT_EQ(boxes.Last().text, QString::fromUtf8(c.boxText));
        EXPECT_EQ(boxes.Last().informative, QString::fromUtf8(c.meaning));
    }
    // The last loop pass left 2x5 in a number field; without this reset that error would stop the
    // start before the division is reached.
    panel->SetTexts(TPanelTexts());
    panel->EditSegmX->setText("0");
    MessageBoxWatcher boxes;
    StartAndWait();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Floating point division by zero.");
    EXPECT_TRUE(boxes.Last().informative.contains("no finite result")) << boxes.Last().informative.toStdString();
}

} // namespace

namespace {

// Enter draws wherever the panel's focus is, as the status line promises from the start: on Start (which has the
// focus at first) and the check box; an edit's Enter draws once; Enter on Exit does not draw.
TEST_F(PanelTest, EnterDrawsFromTheStartWhereverThePanelsFocusIs)
{
    panel->EditSegmX->setText("6");
    panel->EditSegmY->setText("6");
    struct Case {
        QWidget* focus;
        bool draws;
    };
    for (const Case c : {Case{panel->Start_Button, true}, Case{panel->CheckDisp, true}, Case{panel->EditRov, true},
                         Case{panel->Exit_Button, false}}) {
        SCOPED_TRACE(c.focus->objectName().toStdString() + " " + c.focus->metaObject()->className());
        c.focus->setFocus(Qt::OtherFocusReason);
        QSignalSpy settled(panel, &TControl_Panel::DrawingsSettled);
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(panel->DrawingRuns(), c.draws);
        WaitForDrawings();
        EXPECT_EQ(settled.count(), c.draws ? 1 : 0); // one drawing, not an edit's and the panel's
    }
}

} // namespace
