// The panel's drawings: one at a time, on the drawing thread, while the GUI thread shows the finished rows and
// handles events. A Start, a gesture, Exit or the close box during a drawing asks it to end at its next check;
// once its outcome is back on the GUI thread, the panel acts on what was asked meanwhile.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/gui/control_panel.h"
#include "app/jobs/drawing_job.h"
#include "app/gui/fault_box.h"
#include "app/gui/fit_window.h"
#include "app/gui/formula_message_box.h"
#include "app/gui/recipe_endings.h"
#include "app/gui/view_window.h"
#include "app/panel/picture_window_moves.h"
#include "base/float_faults.h"

namespace {

// How a drawing thrown out of its course ended, for the recipe and the box.
struct TThrownEnd {
    bool Cancelled = false;
    std::optional<FloatFault> Fault;
    std::string Error; // anything else
};

TThrownEnd ThrownEnd(const std::exception_ptr& ended)
{
    TThrownEnd end;
    try {
        std::rethrow_exception(ended);
    } catch (const TDrawingCancelled&) {
        end.Cancelled = true;
    } catch (const FloatFault& fault) {
        end.Fault = fault;
    } catch (const std::exception& error) {
        end.Error = error.what();
    } catch (...) {
        end.Error = "unknown error";
    }
    return end;
}

// The drawing's state becomes the view window's. The picture window stays as leaving its edits set it while the
// drawing ran: the drawing only read it. The picture the view showed until now is kept in Spare.
void TakeDrawingState(TDraw3DWindow& view, TDraw3D&& drawn, TPicture& spare)
{
    drawn.WinX1 = view.State.WinX1;
    drawn.WinX2 = view.State.WinX2;
    drawn.WinY1 = view.State.WinY1;
    drawn.WinY2 = view.State.WinY2;
    spare = std::move(view.State.Picture);
    view.State = std::move(drawn);
    view.Image->ShowPicture(view.State.Picture);
}

bool SameLayout(const TPicture& one, const TPicture& other)
{
    return one.Width == other.Width && one.Height == other.Height && one.Stride == other.Stride &&
           one.Bytes.size() == other.Bytes.size();
}

// The view's drawing state for a drawing, with the view's picture as it stands. When Spare is laid out as that
// picture, the drawing takes the picture's bytes themselves and the view Spare's, which it is about to clear
// anyway: a picture the size of a large screen is then neither copied nor allocated for every picture of a drag.
TDraw3D DrawingStateOf(TDraw3DWindow& view, TPicture& spare)
{
    TDraw3D& state = view.State;
    if (!SameLayout(spare, state.Picture)) return state;
    TPicture shown = std::exchange(state.Picture, TPicture{});
    TDraw3D drawing = state;
    drawing.Picture = std::move(shown);
    state.Picture = std::exchange(spare, TPicture{});
    view.Image->ShowPicture(state.Picture);
    return drawing;
}

} // namespace

void TControl_Panel::Plocha()
{
    // A Start never waits for a drawing: it asks the running one to end, and once it has, the panel draws afresh
    // from the texts as they are by then, however often Start was pressed meanwhile.
    // In the graph style every Start draws fitted, whatever the formula and the limits became.
    if (view_->Menu.Options().Graph) turn_.FitPending = true;
    if (turn_.Running) {
        turn_.StartPending = true;
        turn_.PendingStartWaits = false;
        drawingThread_.EndWork();
        return;
    }
    turn_.Running = true;
    NextDrawing();
}

void TControl_Panel::StartForGesture()
{
    if (turn_.Running) {
        if (!turn_.StartPending) turn_.PendingStartWaits = true;
        turn_.StartPending = true;
        if (turn_.PendingStartWaits) drawingThread_.EndWorkAfter(GestureDrawingGrace);
        else drawingThread_.EndWork();
        return;
    }
    turn_.Running = true;
    NextDrawing();
}

void TControl_Panel::FitAndStart()
{
    turn_.FitPending = true;
    Plocha();
}

void TControl_Panel::EndProgram()
{
    if (!turn_.Running) {
        QApplication::quit();
        return;
    }
    turn_.QuitPending = true;
    drawingThread_.EndWork();
}

void TControl_Panel::Exit()
{
    view_->setVisible(false);
    std::fflush(nullptr);
    // The drawing stops at its next check, before the program's static objects go; a drawing that does not
    // answer within a second is not waited for.
    drawingThread_.EndWork();
    view_->SizedSaving->EndNow();
    view_->AnimationSaving->EndNow();
    if (drawingThread_.WaitUntilIdle(std::chrono::seconds(1))) std::exit(0);
    std::_Exit(0);
}

// A drawing that cannot start (a box has told why) lets a Start pressed while the box was open try again.
void TControl_Panel::NextDrawing()
{
    do {
        turn_.StartPending = false;
        turn_.PendingStartWaits = false;
        if (LaunchDrawing()) return;
    } while (turn_.StartPending && !turn_.QuitPending);
    EndTurn();
}

void TControl_Panel::ContinueTurn()
{
    if (turn_.StartPending && !turn_.QuitPending) NextDrawing();
    else EndTurn();
}

void TControl_Panel::EndTurn()
{
    turn_.Running = false;
    // The spare picture serves the pictures of a drag, which come one after another.
    if (!view_->Gestures->Dragging()) sparePicture_ = TPicture{};
    rowsCopy_ = TPicture{};
    view_->Gestures->DrawingsSettled();
    emit DrawingsSettled();
    if (turn_.QuitPending) QApplication::quit();
}

bool TControl_Panel::LaunchDrawing()
{
    if (std::exchange(turn_.FitPending, false)) {
        LaunchFit();
        return true;
    }
    TDraw3D& state = view_->State;
    const TPanelTexts texts = Texts();
    TDrawingJob job;
    job.Drawing = view_->Menu.Options();
    try {
        if (const std::optional<TPanelReadError> error = ReadParameters(texts, state, Limits, job.Params)) {
            view_->Gestures->EndDrag();
            ShowStatus(QStringLiteral("Not started: %1").arg(QString::fromStdString(MessageMeaning(error->Message))));
            ShowReadError(*error);
            return false;
        }
    } catch (const FloatFault& fault) {
        view_->Gestures->EndDrag();
        view_->Image->repaint();
        ShowStatus(QStringLiteral("Not started: %1").arg(QString::fromUtf8(fault.what())));
        ShowFloatFault(this, fault);
        return false;
    }
    // The picture takes its size now, as the drawing starts: a window resized during a drawing sizes the next one.
    view_->SizePictureForNextDrawing();
    job.Drawing.Width = state.Picture.Width;
    job.Drawing.Height = state.Picture.Height;
    job.Drawing.AntiAliasing = 1;
    // While the mouse turns the surface, a fine grid is drawn coarser so that the pictures keep up with it.
    const TGridSize whole{job.Params.SegmX, job.Params.SegmY};
    const TGridSize drawn = view_->Gestures->Dragging() ? PreviewGrid(whole, DragPreviewCells) : whole;
    previewLaunched_ = drawn.SegmX != whole.SegmX || drawn.SegmY != whole.SegmY;
    job.Params.SegmX = drawn.SegmX;
    job.Params.SegmY = drawn.SegmY;
    // Data has rows of its own, whatever the segments.
    drawingRows_ = job.Drawing.Data ? static_cast<int32_t>(job.Drawing.Data->Rows() - 1) : drawn.SegmY;
    dragDrawing_ = view_->Gestures->Dragging();
    launchedAt_ = services_.Now();
    job.Limits = Limits;
    job.GeneratorStart = nextGeneratorStart_ ? *std::exchange(nextGeneratorStart_, std::nullopt) : generator_;
    job.ShowRows = !view_->Image->Held();
    job.State = DrawingStateOf(*view_, sparePicture_);
    // The picture on the screen is this drawing's from now on, cleared as the drawing clears its own.
    view_->Recipe = {texts, job.Drawing, job.GeneratorStart, StillDrawing};
    view_->Recipe.DataFile = view_->Menu.DataFile();
    state.ClearImage(ClearColor.Red, ClearColor.Green, ClearColor.Blue);
    view_->setVisible(true);
    // A held view goes on showing what it holds.
    if (!view_->Image->Held()) view_->Image->update();
    rowsInFlight_ = false;
    ShowStatus(
        previewLaunched_
            ? QStringLiteral("Drawing a preview of %1 × %2 cells while dragging").arg(drawn.SegmX).arg(drawn.SegmY)
            : QStringLiteral("Drawing…"));
    drawingThread_.Run([this, job = std::move(job)]() mutable {
        const auto rowsDone = [this](const TPicture* picture, int32_t rowCount) {
            if (rowsInFlight_.exchange(true)) return; // the screen has not taken the last copy yet
            if (picture) rowsCopy_ = *picture;        // into the bytes the screen gave back, when it did
            QMetaObject::invokeMethod(
                this, [this, copied = picture != nullptr, rowCount] { ShowRows(copied, rowCount); },
                Qt::QueuedConnection);
        };
        const auto outcome = std::make_shared<TDrawingOutcome>(DrawOnThisThread(std::move(job), rowsDone));
        QMetaObject::invokeMethod(
            this, [this, outcome] { DrawingEnded(*outcome); }, Qt::QueuedConnection);
    });
    return true;
}

void TControl_Panel::LaunchFit()
{
    ShowStatus(QStringLiteral("Fitting the picture window…"));
    const QSize client = view_->size();
    drawingThread_.Run([this, texts = Texts(), drawing = view_->Menu.Options(), client] {
        const auto fit =
            std::make_shared<TFitOutcome>(FitOnThisThread(texts, drawing, client.width(), client.height()));
        QMetaObject::invokeMethod(
            this, [this, fit] { FitEnded(*fit); }, Qt::QueuedConnection);
    });
}

void TControl_Panel::ShowRows(bool copied, int32_t rowCount)
{
    // The rows go on while a row starts within the limits: the last one may lie beyond the grid's count.
    ShowStatus(QStringLiteral("Drawing%1: row %2 of %3")
                   .arg(previewLaunched_ ? QStringLiteral(" a preview") : QString())
                   .arg(std::min(rowCount, drawingRows_))
                   .arg(drawingRows_));
    const bool taken = copied && TakeRowsCopy();
    rowsInFlight_ = false;                      // the drawing may copy its picture again
    if (!taken || view_->Image->Held()) return; // a held view shows only finished pictures
    view_->Image->repaint();
    emit RowsShown();
}

bool TControl_Panel::TakeRowsCopy()
{
    TPicture& shown = view_->State.Picture;
    if (rowsCopy_.Bytes.size() != shown.Bytes.size()) return false;
    // The copy's bytes become the picture's, and the picture's the next copy's, which the drawing overwrites.
    if (SameLayout(rowsCopy_, shown)) {
        std::swap(shown.Bytes, rowsCopy_.Bytes);
        view_->Image->ShowPicture(shown);
    } else {
        std::copy(rowsCopy_.Bytes.begin(), rowsCopy_.Bytes.end(), shown.Bytes.begin());
    }
    return true;
}

void TControl_Panel::DrawingEnded(TDrawingOutcome& outcome)
{
    TakeDrawingState(*view_, std::move(outcome.State), sparePicture_);
    generator_ = outcome.GeneratorEnd;
    TRecipe& shown = view_->Recipe;
    ShowStatus(EndStatus(outcome));
    if (!outcome.Ended && outcome.Result.End != TSweepEnd::Message) {
        shown.Ended = EndedFinished;
        if (view_->Image->Held() && turn_.StartPending && !turn_.QuitPending) {
            // The next picture of a drag starts on this one's bytes once the view holds its own copy of them, and
            // the copy goes onto the screen while the next is drawn.
            view_->Image->Hold();
            AdaptDragCells(outcome.Result.Cells);
            ContinueTurn();
            view_->Image->repaint();
            return;
        }
        // A held view shows the finished picture once it holds it.
        if (!view_->Image->Held()) view_->Image->repaint();
        view_->Gestures->DrawingFinished();
        AdaptDragCells(outcome.Result.Cells);
    } else if (!outcome.Ended) {
        shown.Ended = EndedWithMessage(outcome.Result.Message);
        // The screen shows the cleared picture, or the cells of the row the message cut short, before the box.
        view_->Gestures->EndDrag();
        view_->Image->repaint();
        const TDraw3D& drawn = view_->State;
        ShowFormulaMessage(this, EditRov, outcome.Result.Message, shown.Texts[PanelField::Rov], shown.Drawing,
                           {drawn.VarK, drawn.VarN, drawn.VarR, drawn.VarS, drawn.VarT, drawn.VarX, drawn.VarY,
                            drawn.VarZ});
    } else if (const TThrownEnd end = ThrownEnd(outcome.Ended); end.Cancelled) {
        shown.Ended = EndedByANewerStart;
        view_->Image->repaint();
    } else {
        // The screen shows what the fault left in the picture before the box tells of it.
        shown.Ended = end.Fault ? EndedWithFault(*end.Fault) : EndedWithMessage(end.Error);
        view_->Gestures->EndDrag();
        view_->Image->repaint();
        if (end.Fault) ShowFloatFault(this, *end.Fault);
        else ShowErrorBox(this, end.Error);
    }
    ContinueTurn();
}

void TControl_Panel::AdaptDragCells(int64_t cellsDrawn)
{
    if (!dragDrawing_ || !DragPreviewAdapts) return;
    const std::chrono::duration<double> took = services_.Now() - launchedAt_;
    DragPreviewCells = AdaptedDragCells(DragPreviewCells, cellsDrawn, took.count());
}

void TControl_Panel::ShowStatus(const QString& text) { StatusLine->setText(text); }

QString TControl_Panel::EndStatus(const TDrawingOutcome& outcome) const
{
    if (!outcome.Ended && outcome.Result.End != TSweepEnd::Message) {
        QString done = QStringLiteral("Done: %1 rows, %2 cells").arg(outcome.Result.Rows).arg(outcome.Result.Cells);
        if (outcome.Result.SkippedCells > 0)
            done += QStringLiteral(", %1 left as holes").arg(outcome.Result.SkippedCells);
        if (previewLaunched_) done += QStringLiteral(" (preview; all on release)");
        return done;
    }
    if (!outcome.Ended) {
        const std::string meaning = MessageMeaning(outcome.Result.Message);
        return QStringLiteral("Stopped: %1")
            .arg(QString::fromStdString(meaning.empty() ? outcome.Result.Message : meaning));
    }
    const TThrownEnd end = ThrownEnd(outcome.Ended);
    if (end.Cancelled) return QStringLiteral("Interrupted by a newer drawing");
    return QStringLiteral("Stopped: %1").arg(QString::fromUtf8(end.Fault ? end.Fault->what() : end.Error.c_str()));
}

void TControl_Panel::FitEnded(const TFitOutcome& fit)
{
    // Fitted, the drawing follows from the texts as they are now, whatever Start was pressed meanwhile.
    if (!FitTaken(view_.get(), EditRov, fit)) {
        ContinueTurn();
        return;
    }
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
        Edit(field)->setText(QString::fromStdString(fit.Texts[field]));
    if (!turn_.QuitPending) NextDrawing();
    else ContinueTurn();
}
