#include "app/gui/mouse_gestures.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <optional>

#include "app/panel/view_gestures.h"
#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "base/parse_real.h"

namespace {

constexpr int EighthsPerNotch = 120; // a wheel's notch turns it 15 degrees

// The edit's number as Start reads it, when a gesture can work from it: a gesture on a text that is not a number
// does nothing, rather than raise a box at every move.
std::optional<double> NumberIn(const QLineEdit* edit)
{
    const std::optional<long double> value = ReadPanelNumber(edit->text().toStdString());
    if (!value || !(std::fabs(*value) <= std::numeric_limits<double>::max())) return std::nullopt;
    return static_cast<double>(*value);
}

void ShowInEdit(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }

} // namespace

TMouseGestures::TMouseGestures(TDraw3DWindow& window) : QObject(&window), window_(window)
{
    window_.Image->installEventFilter(this);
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
    if (event.button() != Qt::LeftButton || !Control_Panel) return false;
    const std::optional<double> alfa = NumberIn(Control_Panel->EditAlfa);
    const std::optional<double> beta = NumberIn(Control_Panel->EditBeta);
    if (!alfa || !beta) return true;
    dragging_ = true;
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
        TDrawingOptions options = window_.Menu.Options();
        options.FreeView = true;
        options.FarFirst = true;
        window_.Menu.SetOptions(options);
    }
    if (!window_.Image->Held()) window_.Image->Hold();
    ShowInEdit(Control_Panel->EditAlfa, AngleText(TurnedAlfa(alfaAtPress_, moved.x())));
    ShowInEdit(Control_Panel->EditBeta, AngleText(TiltedBeta(betaAtPress_, moved.y())));
    Control_Panel->StartForGesture();
}

bool TMouseGestures::Release(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !dragging_) return false;
    dragging_ = false;
    if (!Control_Panel->DrawingRuns()) DrawingsSettled(); // else once the last drawing is done
    return true;
}

bool TMouseGestures::Wheel(const QWheelEvent& event)
{
    wheelEighths_ += event.angleDelta().y();
    const int notches = wheelEighths_ / EighthsPerNotch;
    wheelEighths_ %= EighthsPerNotch;
    if (notches == 0 || !Control_Panel) return true;
    const std::optional<double> distance = NumberIn(Control_Panel->EditD);
    if (!distance) return true;
    const double wheeled = WheeledDistance(*distance, notches);
    if (!std::isfinite(wheeled)) return true;
    ShowInEdit(Control_Panel->EditD, DistanceText(wheeled));
    Control_Panel->StartForGesture();
    return true;
}

void TMouseGestures::DrawingFinished()
{
    if (!window_.Image->Held()) return;
    window_.Image->Hold();
    window_.Image->repaint();
}

void TMouseGestures::DrawingsSettled()
{
    if (dragging_ || !window_.Image->Held()) return;
    window_.Image->Release();
    window_.Image->repaint();
}

void TMouseGestures::EndDrag()
{
    dragging_ = false;
    if (!window_.Image->Held()) return;
    window_.Image->Release();
    window_.Image->repaint();
}
