#include "app/gui/mouse_gestures.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/gui/picture_view.h"
#include "app/gui/view_menu.h"
#include "app/panel/picture_window_moves.h"
#include "app/panel/view_gestures.h"
#include "base/parse_real.h"

namespace {

constexpr int EighthsPerNotch = 120; // a wheel's notch turns it 15 degrees

// The edit's number as Start reads it, when a gesture can work from it: a gesture on a text that is not a number
// does nothing, rather than raise a box at every move.
std::optional<double> NumberIn(const std::string& text)
{
    const std::optional<long double> value = ReadPanelNumber(text);
    if (!value || !(std::fabs(*value) <= std::numeric_limits<double>::max())) return std::nullopt;
    return static_cast<double>(*value);
}

// The panel's picture window with its upper edge as the picture's proportions make it, not as EditY2 rounds it.
std::optional<TPictureWindow> PanelWindow(const TPanelTexts& texts, const TPicture& picture)
{
    const std::optional<double> x1 = NumberIn(texts[PanelField::X1]), x2 = NumberIn(texts[PanelField::X2]);
    const std::optional<double> y1 = NumberIn(texts[PanelField::Y1]);
    if (!x1 || !x2 || !y1 || picture.Width <= 0) return std::nullopt;
    return TPictureWindow{*x1, *x2, *y1, *y1 + (*x2 - *x1) * picture.Height / picture.Width};
}

// A window the mouse made: EditY2 with all the digits a deep zoom needs, for the drawing that follows.
void ShowWindow(const TPanelLink& panel, const TPictureWindow& window)
{
    const double width = window.X2 - window.X1;
    panel.ShowText(PanelField::X1, WindowEdgeText(window.X1, width));
    panel.ShowText(PanelField::X2, WindowEdgeText(window.X2, width));
    panel.ShowText(PanelField::Y1, WindowEdgeText(window.Y1, width));
    panel.ShowText(PanelField::Y2, WindowEdgeText(window.Y2, width));
}

} // namespace

TMouseGestures::TMouseGestures(QObject* parent, TPictureView& image, TViewMenu& menu, const TPicture& picture,
                               const TPanelLink& panel)
    : QObject(parent), image_(image), menu_(menu), picture_(picture), panel_(panel)
{
    image_.installEventFilter(this);
}

bool TMouseGestures::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return Press(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove: return Move(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return Release(static_cast<const QMouseEvent&>(*event));
    case QEvent::Wheel: return Wheel(static_cast<const QWheelEvent&>(*event));
    default: return false;
    }
}

bool TMouseGestures::Press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton) return false;
    const TPanelTexts texts = panel_.Texts();
    const std::optional<double> alfa = NumberIn(texts[PanelField::Alfa]);
    const std::optional<double> beta = NumberIn(texts[PanelField::Beta]);
    if (!alfa || !beta) return true;
    dragging_ = true;
    windowChecked_ = false;
    pressedAt_ = event.position().toPoint();
    lastMoved_ = QPoint();
    alfaAtPress_ = *alfa;
    betaAtPress_ = *beta;
    return true;
}

bool TMouseGestures::Move(const QMouseEvent& event)
{
    if (!dragging_) return false;
    if (!(event.buttons() & Qt::LeftButton)) { // the release went to a box that opened meanwhile
        EndDrag();
        return false;
    }
    const QPoint moved = event.position().toPoint() - pressedAt_;
    if (moved != lastMoved_) {
        lastMoved_ = moved;
        Turn(moved);
    }
    return true;
}

void TMouseGestures::Turn(QPoint moved)
{
    // The plain set-up of the view fails at every quarter turn, and the near side must cover the far one from
    // every side the drag reaches.
    if (!turnedBefore_) {
        turnedBefore_ = true;
        TDrawingOptions options = menu_.Options();
        options.FreeView = true;
        options.FarFirst = true;
        menu_.SetOptions(options);
    }
    if (!image_.Held()) image_.Hold();
    if (!std::exchange(windowChecked_, true)) KeepSurfaceInside();
    panel_.ShowText(PanelField::Alfa, AngleText(TurnedAlfa(alfaAtPress_, moved.x())));
    panel_.ShowText(PanelField::Beta, AngleText(TiltedBeta(betaAtPress_, moved.y())));
    panel_.StartForGesture();
}

// The sphere's window, which does not change as the surface turns, replaces one that would cut the surface off.
void TMouseGestures::KeepSurfaceInside()
{
    const TPanelTexts texts = panel_.Texts();
    const std::optional<TPictureWindow> sphere = SphereWindow(texts, SyntaxOf(menu_.Options()));
    if (!sphere) return;
    const TPicture& picture = picture_;
    if (const std::optional<TPictureWindow> now = PanelWindow(texts, picture); now && WindowHolds(*now, *sphere))
        return;
    // The square around the sphere's image, widened or heightened to the picture's proportions.
    TPictureWindow fitted = *sphere;
    if (picture.Width > 0 && picture.Height > 0) {
        const double wider = static_cast<double>(picture.Width) / picture.Height;
        if (wider > 1) {
            fitted.X1 *= wider;
            fitted.X2 *= wider;
        }
        fitted.Y2 = fitted.Y1 + (fitted.X2 - fitted.X1) * picture.Height / picture.Width;
    }
    ShowWindow(panel_, fitted);
}

bool TMouseGestures::Release(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !dragging_) return false;
    dragging_ = false;
    // A coarser picture gives way to the whole grid; the view shows the coarser one until that is drawn.
    if (panel_.PreviewDrawn()) panel_.Start();
    else if (!panel_.DrawingRuns()) DrawingsSettled(); // else once the last drawing is done
    return true;
}

bool TMouseGestures::Wheel(const QWheelEvent& event)
{
    // Some platforms turn a vertical wheel with Shift held into a horizontal one.
    const QPoint delta = event.angleDelta();
    wheelEighths_ += delta.y() != 0 ? delta.y() : delta.x();
    const int notches = wheelEighths_ / EighthsPerNotch;
    wheelEighths_ %= EighthsPerNotch;
    if (notches == 0) return true;
    if (event.modifiers() & Qt::ShiftModifier) MoveEye(notches);
    else Zoom(event.position(), notches);
    return true;
}

void TMouseGestures::Zoom(QPointF at, int notches)
{
    const TPicture& picture = picture_;
    const std::optional<TPictureWindow> now = PanelWindow(panel_.Texts(), picture);
    if (!now) return;
    // The image's pixel (0, 0) is at the image's own corner.
    const TPictureWindow zoomed = ZoomedWindow(*now, at.x() / picture.Width, at.y() / picture.Height, notches);
    for (double edge : {zoomed.X1, zoomed.X2, zoomed.Y1, zoomed.Y2})
        if (!std::isfinite(edge)) return;
    if (!(zoomed.X1 < zoomed.X2)) return;
    ShowWindow(panel_, zoomed);
    panel_.StartForGesture();
}

void TMouseGestures::MoveEye(int notches)
{
    const std::optional<double> distance = NumberIn(panel_.Texts()[PanelField::D]);
    if (!distance) return;
    const double wheeled = WheeledDistance(*distance, notches);
    if (!std::isfinite(wheeled)) return;
    panel_.ShowText(PanelField::D, DistanceText(wheeled));
    panel_.StartForGesture();
}

void TMouseGestures::DrawingFinished()
{
    if (!image_.Held()) return;
    image_.Hold();
    image_.repaint();
}

void TMouseGestures::DrawingsSettled()
{
    if (dragging_ || !image_.Held()) return;
    image_.Release();
    image_.repaint();
}

void TMouseGestures::EndDrag()
{
    dragging_ = false;
    if (!image_.Held()) return;
    image_.Release();
    image_.repaint();
}
